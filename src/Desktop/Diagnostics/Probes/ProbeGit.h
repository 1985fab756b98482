#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Desktop::ProbeGit {

// The probes' own runner: the "git" found on PATH, no observer, 8 MiB per output stream.
Infrastructure::GitProcessRunner runner();

// Runs "git credential fill" in the temporary folder with the leading arguments, the broker's askpass environment
// for the executable and the request on standard input.
Infrastructure::GitResult credentialFill(const Infrastructure::GitProcessRunner& runner, const QStringList& leading,
    const Infrastructure::CredentialBroker& broker, const std::optional<QString>& executablePath,
    const QByteArray& request, const Domain::CancellationToken& token);

// Whether git's answer holds "username=" + the user and "password=" + the secret.
bool answered(const QByteArray& output, const QString& userName, const QByteArray& secret);

// Asks the broker's pipe once, as git's askpass program would, with the prompt: true when an answer came back
// (written into a throw-away pipe), false when the broker refused it.
bool answersPrompt(
    const Infrastructure::CredentialBroker& broker, const QString& prompt, const Domain::CancellationToken& token);

// A shell credential helper that would answer a wrong user and password, if git ever asked it.
inline const QString decoyHelper = QStringLiteral("!echo username=qwopx; echo password=qwopx");

} // namespace Orvo::Desktop::ProbeGit

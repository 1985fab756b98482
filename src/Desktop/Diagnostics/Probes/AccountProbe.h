#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include <QString>

#include <optional>

namespace Orvo::Desktop::AccountProbe {

// Drives the real account service against the synthetic provider: for GitLab accounts "alice" and "bob" on one
// instance under a sub-path and port, sign-in with a token, a broker for one exact repository, git's "credential
// fill" past two decoy helpers, and two refused prompts for other destinations; then a GitHub device sign-in whose
// one-second token is renewed on verification and lent by the broker. Returns 0 after the "accounts" pass line;
// every other outcome is a failure (InvalidOperationException for the probe's own checks).
int run(const Domain::CancellationToken& token);

// The checks, git starting the executable as its askpass program. The account service is made and disposed here.
void runTransport(const std::optional<QString>& executablePath, const Domain::CancellationToken& token);

void checkGitLabCredential(Infrastructure::AccountService& service, const Infrastructure::GitProcessRunner& runner,
    const std::optional<QString>& executablePath, const QString& account, const Domain::CancellationToken& token);

void checkGitHubRefresh(Infrastructure::AccountService& service, const Domain::CancellationToken& token);

} // namespace Orvo::Desktop::AccountProbe

/*
 * Checks that git obtains the right user name and password through a credential broker, and that
 * the broker refuses another host. Unlike the account probe it uses no account service:
 * checkAccount builds each broker straight from a host, an account and a password. The accounts
 * run one after the other on a shared runner, and the first failure ends the run before the pass
 * line.
 */
#include "Desktop/Diagnostics/Probes/AuthProbe.h"

#include "Desktop/Diagnostics/Probes/ProbeGit.h"
#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QUrl>

namespace Orvo::Desktop::AuthProbe {

namespace {

const QString authHost = QStringLiteral("orvo-auth.invalid");
const QString authForeignHost = QStringLiteral("orvo-elsewhere.invalid");

QString yesNo(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

void checkAccount(const Infrastructure::GitProcessRunner& runner, const std::optional<QString>& executablePath,
    const QString& account, const Domain::CancellationToken& token)
{
    using Infrastructure::SecretBytes::zero;
    // Contains the account name, so the two passwords differ and an answer meant for the other
    // account fails the comparison.
    QByteArray password = "orvo-auth-" + account.toUtf8();
    // Declared outside the try block and left empty until built, so the handler can tell a failed
    // construction, with nothing to dispose, from a later failure.
    std::optional<Infrastructure::CredentialBroker> broker;
    try {
        broker.emplace(QUrl(QStringLiteral("https://") + authHost), account, password, token);
        const QStringList leading
            = QStringList { QStringLiteral("-c"), QStringLiteral("credential.helper=") + ProbeGit::decoyHelper }
            + Infrastructure::GitCredentialArguments::isolatedHelperArguments();
        Infrastructure::GitResult result = ProbeGit::credentialFill(
            runner, leading, *broker, executablePath, "protocol=https\nhost=" + authHost.toUtf8() + "\n\n", token);
        const bool passed = result.exitCode == 0 && ProbeGit::answered(result.standardOutput, account, password);
        if (!passed) {
            QString error = QString::fromUtf8(result.standardError);
            QString output = QString::fromUtf8(result.standardOutput);
            // Reports only the exit code, yes-or-no findings and a length, so neither git's output
            // nor the password in it gets into the report.
            const QString diagnostic
                = QStringLiteral("Git exit=%1; cannot-run=%2; cannot-read=%3; "
                                 "terminal-disabled=%4; output-length=%5")
                      .arg(QString::number(result.exitCode), yesNo(error.contains(QLatin1String("cannot run"))),
                          yesNo(error.contains(QLatin1String("could not read"))),
                          yesNo(error.contains(QLatin1String("terminal prompts disabled"))),
                          QString::number(output.size()));
            // The decoded strings are copies of their own, so they are wiped as well as the two
            // byte buffers, before the throw leaves this block.
            zero(error);
            zero(output);
            zero(result.standardOutput);
            zero(result.standardError);
            ProbeReport::write(QStringLiteral("synthetic-auth-diagnostic"), diagnostic);
            throw Domain::InvalidOperationException(QStringLiteral("Synthetic Git credential check failed."));
        }
        zero(result.standardOutput);
        zero(result.standardError);
        // The prompt keeps the right account name and changes only the host, so a refusal cannot
        // be put down to an unknown user.
        if (ProbeGit::answersPrompt(
                *broker, QStringLiteral("Password for 'https://%1@%2': ").arg(account, authForeignHost), token))
            throw Domain::InvalidOperationException(QStringLiteral("Foreign host was accepted."));
    } catch (...) {
        if (broker)
            broker->disposeQuietly();
        zero(password);
        throw;
    }
    // Kept apart from the block above so that a failing disposal is reported, not followed by a
    // quiet second one; the password is wiped either way.
    try {
        broker->dispose();
    } catch (...) {
        zero(password);
        throw;
    }
    zero(password);
}

} // namespace

int run(const Domain::CancellationToken& token)
{
    runCredentials(Infrastructure::AskPassProgram::current(), token);
    ProbeReport::write(QStringLiteral("auth"), QStringLiteral("Synthetic two-account Git askpass passed"));
    return 0;
}

void runCredentials(const std::optional<QString>& executablePath, const Domain::CancellationToken& token)
{
    const Infrastructure::GitProcessRunner runner = ProbeGit::runner();
    for (const QString& account : { QStringLiteral("alice"), QStringLiteral("bob") })
        checkAccount(runner, executablePath, account, token);
}

} // namespace Orvo::Desktop::AuthProbe

/*
 * Gives the probes real git runs and direct questions to the askpass bridge. credentialFill has
 * git start the askpass program itself, through the broker's environment, and answered searches
 * what git printed. answersPrompt leaves git out and runs the askpass client in this process
 * against the same broker's pipe.
 */
#include "Desktop/Diagnostics/Probes/ProbeGit.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Credentials/AskPassClient.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

namespace Orvo::Desktop::ProbeGit {

Infrastructure::GitProcessRunner runner()
{
    return Infrastructure::GitProcessRunner(std::make_shared<Infrastructure::GitExecutable>(QStringLiteral("git")),
        Infrastructure::GitProcessRunner::defaultHardLimit);
}

Infrastructure::GitResult credentialFill(const Infrastructure::GitProcessRunner& runner, const QStringList& leading,
    const Infrastructure::CredentialBroker& broker, const std::optional<QString>& executablePath,
    const QByteArray& request, const Domain::CancellationToken& token)
{
    // Git's own options must stand before the subcommand: leading { "-c", "a=b" } gives "git -c
    // a=b credential fill".
    const QStringList arguments = leading + QStringList { QStringLiteral("credential"), QStringLiteral("fill") };
    return runner.run(QDir::tempPath(), arguments, token,
        {
            .environment = broker.arguments().createEnvironment(executablePath),
            .standardInput = request,
            .literalPathspecs = true,
        });
}

bool answered(const QByteArray& output, const QString& userName, const QByteArray& secret)
{
    QString text = QString::fromUtf8(output);
    QString password = QStringLiteral("password=") + QString::fromUtf8(secret);
    // Both texts must occur, in whatever order; other lines of the answer do not matter.
    const bool found = text.contains(QStringLiteral("username=") + userName) && text.contains(password);
    // Both held the secret.
    Infrastructure::SecretBytes::zero(text);
    Infrastructure::SecretBytes::zero(password);
    return found;
}

bool answersPrompt(
    const Infrastructure::CredentialBroker& broker, const QString& prompt, const Domain::CancellationToken& token)
{
    int ends[2] = { -1, -1 };
    // The read end stays open during the client's run although nothing reads it, since writing to
    // a pipe without a reader fails. O_CLOEXEC keeps both ends out of programs started meanwhile.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw Domain::SystemException();
    int code = 2;
    try {
        code = Infrastructure::AskPassClient::run(
            broker.arguments().pipeName, broker.arguments().operationId, prompt, ends[1], token);
    } catch (...) {
        ::close(ends[0]);
        ::close(ends[1]);
        throw;
    }
    ::close(ends[0]);
    ::close(ends[1]);
    // The answer itself is dropped with the pipe; only the client's exit code counts, 0 meaning
    // answered.
    return code == 0;
}

} // namespace Orvo::Desktop::ProbeGit

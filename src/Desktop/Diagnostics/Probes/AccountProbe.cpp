/*
 * Checks that credentials of synthetic accounts reach git or a prompt only for the repository they
 * were lent for. One account service is shared by the three checks, which run in sequence: two
 * GitLab sign-ins, then a GitHub one. Each check signs in, asks the service for a broker bound to
 * the account and one repository, and questions that broker inside withBroker, which ends its
 * life. A failed check leaves as an exception, so the pass line is written only when all of them
 * have returned.
 */
#include "Desktop/Diagnostics/Probes/AccountProbe.h"

#include "Desktop/Diagnostics/Fixtures/SyntheticAccountService.h"
#include "Desktop/Diagnostics/Fixtures/SyntheticProviderHandler.h"
#include "Desktop/Diagnostics/Probes/ProbeGit.h"
#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Domain/Accounts/AccountMapping.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QUrl>

#include <memory>

namespace Orvo::Desktop::AccountProbe {

namespace {

using Infrastructure::SecretBytes::zero;

// The "invalid" top-level domain is reserved and never resolves, so a request that slipped past
// the synthetic provider could not reach a real server.
const QString accountHost = QStringLiteral("orvo-accounts.invalid");
const QString accountForeignHost = QStringLiteral("orvo-elsewhere.invalid");

QString instanceAddress()
{
    return QStringLiteral("https://") + accountHost + QStringLiteral(":8443/team");
}

QString repositoryAddress()
{
    return instanceAddress() + QStringLiteral("/project.git");
}

// Disposes the broker on every way out; a failure of its own is dropped when another failure is on its way.
void withBroker(const std::shared_ptr<Infrastructure::CredentialBroker>& broker,
    const std::function<void(const Infrastructure::CredentialBroker&)>& use)
{
    try {
        use(*broker);
    } catch (...) {
        broker->disposeQuietly();
        throw;
    }
    // Stands outside the try block so that a failure of this disposal reaches the caller and does
    // not lead to a second disposal in the handler.
    broker->dispose();
}

} // namespace

int run(const Domain::CancellationToken& token)
{
    runTransport(Infrastructure::AskPassProgram::current(), token);
    ProbeReport::write(QStringLiteral("accounts"),
        QStringLiteral("Synthetic GitHub device login/refresh, GitLab accounts, exact repository askpass and helper "
                       "isolation passed"));
    return 0;
}

void runTransport(const std::optional<QString>& executablePath, const Domain::CancellationToken& token)
{
    const std::shared_ptr<Infrastructure::AccountService> service = SyntheticAccountService::create();
    try {
        // Made inside the try block, so the service is disposed even when no runner can be had.
        const Infrastructure::GitProcessRunner runner = ProbeGit::runner();
        checkGitLabCredential(*service, runner, executablePath, QStringLiteral("alice"), token);
        // Nothing here signs alice out first, so bob's check runs with a second account on the
        // same instance, and the broker has to go by the account id it was created for.
        checkGitLabCredential(*service, runner, executablePath, QStringLiteral("bob"), token);
        checkGitHubRefresh(*service, token);
    } catch (...) {
        service->dispose();
        throw;
    }
    service->dispose();
}

void checkGitLabCredential(Infrastructure::AccountService& service, const Infrastructure::GitProcessRunner& runner,
    const std::optional<QString>& executablePath, const QString& account, const Domain::CancellationToken& token)
{
    QByteArray accessToken = SyntheticProviderHandler::gitLabToken(account).toUtf8();
    // The lambda is called on the spot so that the result can be const while a failed sign-in
    // still wipes the token; the handler further down covers only what follows the sign-in.
    const Domain::AccountInfo signedIn = [&] {
        try {
            return service.signInGitLab(instanceAddress(), accessToken, true, token);
        } catch (...) {
            zero(accessToken);
            throw;
        }
    }();
    const QUrl repository(repositoryAddress());
    try {
        withBroker(
            service.createBroker(signedIn.id, repository, token), [&](const Infrastructure::CredentialBroker& broker) {
                // One decoy helper is set for every address and one for this repository's address
                // alone. Git takes "-c" settings in the order given, so the isolation arguments
                // have to come after the decoys to act on them.
                const QStringList leading = QStringList { QStringLiteral("-c"),
                    QStringLiteral("credential.helper=") + ProbeGit::decoyHelper, QStringLiteral("-c"),
                    QStringLiteral("credential.") + repositoryAddress() + QStringLiteral(".helper=")
                        + ProbeGit::decoyHelper }
                    + Infrastructure::GitCredentialArguments::isolatedHelperArguments()
                    + broker.arguments().endpointArguments();
                Infrastructure::GitResult result = ProbeGit::credentialFill(runner, leading, broker, executablePath,
                    "protocol=https\nhost=" + accountHost.toUtf8() + ":8443\npath=team/project.git\n\n", token);
                // Compared before the wipe below, which destroys the output that the comparison
                // reads. The verdict is kept in a flag so that both buffers are wiped whether the
                // check passes or throws.
                const bool passed
                    = result.exitCode == 0 && ProbeGit::answered(result.standardOutput, account, accessToken);
                zero(result.standardOutput);
                zero(result.standardError);
                if (!passed)
                    throw Domain::InvalidOperationException(
                        QStringLiteral("Synthetic repository credential selection failed."));
                // Measured against the lent repository, the first address changes only the host
                // and the second only the repository name, port and group path staying the same.
                // An answer to either prompt fails the check.
                const QStringList refused {
                    QStringLiteral("https://alice@") + accountForeignHost + QStringLiteral(":8443/team/project.git"),
                    QStringLiteral("https://alice@") + accountHost + QStringLiteral(":8443/team/other.git"),
                };
                for (const QString& address : refused) {
                    if (ProbeGit::answersPrompt(broker, QStringLiteral("Password for '%1': ").arg(address), token))
                        throw Domain::InvalidOperationException(
                            QStringLiteral("Synthetic credential was disclosed outside its destination."));
                }
            });
    } catch (...) {
        zero(accessToken);
        throw;
    }
    // The token has to stay intact until the broker check is over, because git's answer is
    // compared with it; from here on nobody needs it.
    zero(accessToken);
}

void checkGitHubRefresh(Infrastructure::AccountService& service, const Domain::CancellationToken& token)
{
    const Domain::AccountInfo signedIn = service.signInGitHub(
        true, [](const Domain::DeviceLoginProgress&) {}, token);
    const Domain::AccountInfo verified = service.verify(signedIn.id, token);
    // Settles only who the account belongs to; whether the token was renewed shows below, in what
    // the broker hands out.
    if (verified.providerUserId != QLatin1String("7"))
        throw Domain::InvalidOperationException(QStringLiteral("Synthetic GitHub identity or refresh failed."));
    const QString webHost = Domain::AccountMapping::gitHubWebOrigin().host();
    const QUrl repository(QStringLiteral("https://") + webHost + QStringLiteral("/fixture/project.git"));
    withBroker(
        service.createBroker(verified.id, repository, token), [&](const Infrastructure::CredentialBroker& broker) {
            // Puts the prompt to the broker directly, with no git process in between, under the
            // operation id that the broker itself gives out.
            std::optional<QByteArray> answer = broker.authorize(Infrastructure::CredentialRequest {
                .operationId = broker.arguments().operationId,
                .prompt
                = QStringLiteral("Password for 'https://alice@") + webHost + QStringLiteral("/fixture/project.git': "),
            });
            // No answer and an answer with the earlier token both count as not renewed. The answer
            // is compared first, then wiped, and only then may the check throw.
            const bool renewed = answer && *answer == QByteArrayView("mockup-token-next");
            if (answer)
                zero(*answer);
            if (!renewed)
                throw Domain::InvalidOperationException(QStringLiteral("Synthetic GitHub token was not renewed."));
        });
}

} // namespace Orvo::Desktop::AccountProbe

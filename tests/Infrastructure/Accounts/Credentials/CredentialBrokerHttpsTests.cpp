#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Support/GitRunners.h"
#include "Support/HttpsGitServer.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace Orvo::Infrastructure {
namespace {

using Tests::PrivateRuntimeFolder;
using Tests::TestRepository;

const QString user = QStringLiteral("octo");
const QByteArray lentToken("tok_Lent0123456789abcdef~!");

// A bare remote with one commit served over HTTPS, and a fresh repository to fetch into.
struct ServedRemote {
    QTemporaryDir root;
    TestRepository local;
    QString commit;
    std::unique_ptr<Tests::HttpsGitServer> server;

    ServedRemote()
    {
        TestRepository source;
        commit = source.commitFile(QStringLiteral("a.txt"), "served\n", QStringLiteral("served"));
        TestRepository::runGit(root.path(), { "clone", "-q", "--bare", source.root(), "remote.git" });
        server = std::make_unique<Tests::HttpsGitServer>(root.path(), user, lentToken);
    }
};

// The way a transfer runs git with a broker: its environment, the isolated then the endpoint arguments.
GitResult fetchWith(const CredentialBroker& broker, const ServedRemote& remote, const GitEnvironment& extra,
    const Domain::CancellationToken& token = {}, const QString& askPass = Tests::askPassHelper())
{
    const GitCredentialArguments& arguments = broker.arguments();
    const QStringList command = GitCredentialArguments::isolatedHelperArguments() + arguments.endpointArguments()
        + QStringList { "fetch", remote.server->address(QStringLiteral("remote.git")), "main" };
    return Tests::processRunner()->run(
        remote.local.root(), command, token, { .environment = laidOver(arguments.createEnvironment(askPass), extra) });
}

TEST(CredentialBrokerOverHttps, AFetchWithTheLentTokenSucceedsAndItsOutputHidesTheToken)
{
    const PrivateRuntimeFolder runtime;
    const ServedRemote remote;
    CredentialBroker broker(QUrl(remote.server->address()), user, lentToken, {});
    // git's trace shows the Authorization header unredacted: the broker's redactor must hide it. The runner keeps
    // git's trace variables out, so this run starts git itself with the broker's environment.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : broker.arguments().createEnvironment(Tests::askPassHelper())) {
        if (value)
            environment.insert(name, *value);
        else
            environment.remove(name);
    }
    environment.insert(QStringLiteral("GIT_TRACE_CURL"), QStringLiteral("1"));
    environment.insert(QStringLiteral("GIT_TRACE_REDACT"), QStringLiteral("0"));
    environment.insert(QStringLiteral("GIT_TRACE_CURL_NO_DATA"), QStringLiteral("1"));
    QProcess git;
    git.setProcessEnvironment(environment);
    git.setWorkingDirectory(remote.local.root());
    git.start(QStringLiteral("git"),
        GitCredentialArguments::isolatedHelperArguments() + broker.arguments().endpointArguments()
            + QStringList { "fetch", remote.server->address(QStringLiteral("remote.git")), "main" });
    git.waitForFinished(120000);
    const GitResult result { .exitCode = git.exitCode(), .standardError = git.readAllStandardError() };
    const QString raw = QString::fromUtf8(result.standardError);
    const QString shown = broker.redactor().redact(raw);
    broker.dispose();

    ASSERT_EQ(result.exitCode, 0) << raw.toStdString();
    EXPECT_EQ(remote.local.git({ "rev-parse", "FETCH_HEAD" }).text(), remote.commit);
    const QString basic = QString::fromLatin1(QByteArray(user.toUtf8() + ':' + lentToken).toBase64());
    ASSERT_TRUE(raw.contains(basic)) << "the trace no longer shows the header; the redaction is not exercised\n"
                                     << raw.left(3000).toStdString();
    EXPECT_FALSE(shown.contains(basic));
    EXPECT_FALSE(shown.contains(QString::fromLatin1(lentToken)));
    EXPECT_TRUE(shown.contains(QStringLiteral("[credential]")));
    EXPECT_GE(remote.server->acceptedRequests(), 1);
    EXPECT_EQ(broker.secret(), QByteArray(lentToken.size(), '\0'));
    EXPECT_TRUE(runtime.entries().isEmpty());
}

TEST(CredentialBrokerOverHttps, ABrokerForAnotherPortLendsNothingAndGitFailsWithoutPrompting)
{
    const PrivateRuntimeFolder runtime;
    const ServedRemote remote;
    CredentialBroker broker(
        QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(remote.server->port() == 1 ? 2 : 1)), user, lentToken, {});
    const GitResult result = fetchWith(broker, remote, {});
    broker.dispose();

    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(remote.server->acceptedRequests(), 0);
    for (const QByteArray& authorization : remote.server->authorizations())
        EXPECT_FALSE(authorization.contains(lentToken.toBase64().left(8))) << authorization.toStdString();
}

TEST(CredentialBrokerOverHttps, GitKilledWhileItsAskPassRunsLeavesNoServerSocketOrSecret)
{
    const PrivateRuntimeFolder runtime;
    const ServedRemote remote;
    QTemporaryDir scripts;
    const QString marker = scripts.filePath(QStringLiteral("asked"));
    // The askpass program answers through the real client, says so, then hangs until git's group is killed.
    const QString askPass = Tests::makeExecutable(scripts.filePath(QStringLiteral("askpass")),
        "#!/bin/sh\n\"" + Tests::askPassHelper().toUtf8() + "\" \"$@\"\ntouch \"" + marker.toUtf8()
            + "\"\nexec sleep 600\n");
    CredentialBroker broker(QUrl(remote.server->address()), user, lentToken, {});
    const Domain::CancellationSource stop;
    std::thread killer([&] {
        while (!QFile::exists(marker))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        stop.cancel();
    });

    EXPECT_THROW(fetchWith(broker, remote, {}, stop.token(), askPass), Domain::OperationCanceledException);
    killer.join();
    broker.dispose();

    EXPECT_EQ(broker.secret(), QByteArray(lentToken.size(), '\0'));
    EXPECT_TRUE(runtime.entries().isEmpty());
    EXPECT_FALSE(broker.authorize({ .operationId = broker.arguments().operationId,
        .prompt = QStringLiteral("Password for '")
            + remote.server->address(QStringLiteral("remote.git"))
                  .replace(QStringLiteral("https://"), QStringLiteral("https://octo@"))
            + QStringLiteral("': ") }));
}

// Stands in for the account service until it exists: lends one account's token.
class OneAccountBrokers : public ICredentialBrokerSource {
public:
    std::shared_ptr<CredentialBroker> createBroker(
        const QString& accountId, const QUrl& destination, const Domain::CancellationToken& token) override
    {
        if (accountId != QStringLiteral("account-1"))
            throw Domain::AccountException(QStringLiteral("unknown account"), {});
        QUrl origin = destination.adjusted(QUrl::RemovePath);
        origin.setPath(QStringLiteral("/"));
        return std::make_shared<CredentialBroker>(origin, user, lentToken, token);
    }
};

TEST(CredentialBrokerOverHttps, ABrokerFromASourceServesOneRunAndIsDisposedAfterIt)
{
    const PrivateRuntimeFolder runtime;
    const ServedRemote remote;
    OneAccountBrokers source;
    const std::shared_ptr<CredentialBroker> broker = source.createBroker(
        QStringLiteral("account-1"), QUrl(remote.server->address(QStringLiteral("remote.git"))), {});
    const GitResult result = fetchWith(*broker, remote, {});
    broker->dispose();

    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(remote.local.git({ "rev-parse", "FETCH_HEAD" }).text(), remote.commit);
}

} // namespace
} // namespace Orvo::Infrastructure

// Transfers that lend an account's token: real git against git's smart HTTP over TLS, the askpass launch mode
// started by git, and a broker source that lends one token.
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Credentials/CredentialBroker.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/LendingSource.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Support/Files.h"
#include "Support/HttpsGitServer.h"
#include "Support/LoggingGit.h"
#include "Support/RecordingProgressSink.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <signal.h>

#include <future>
#include <ostream>
#include <thread>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::CredentialBroker;
using Infrastructure::GitResult;
using Infrastructure::GitTransport;
namespace TransportFailureText = Infrastructure::TransportFailureText;

QString basicOf(const QByteArray& token)
{
    return QString::fromLatin1((user.toUtf8() + ':' + token).toBase64());
}

// How many threads this process runs, the one that serves every delayed cancellation of the process (started
// the first time a transfer limits git's silence) included.
qsizetype threadCount()
{
    Domain::CancellationSource().cancelAfter(std::chrono::hours(1));
    return QDir(u"/proc/self/task"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// A bare repository served over HTTPS behind the lent token, holding main and two branches named after the token
// and its Basic-authorisation form; a repository whose remote "origin" is its https address.
struct HttpsRemote {
    HttpsRemote()
    {
        TestRepository source;
        commit = source.commitFile(u"a.txt"_s, "served\n", u"served"_s);
        source.git({ u"branch"_s, QString::fromLatin1(lentToken) });
        source.git({ u"branch"_s, basicOf(lentToken) });
        TestRepository::runGit(folder.path(), { "clone", "-q", "--bare", source.root(), "remote.git" });
        server = std::make_unique<HttpsGitServer>(folder.path(), user, lentToken);
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, address() });
    }

    QString address() const { return server->address(u"remote.git"_s); }
    QString refs() const { return local.git({ u"for-each-ref"_s }).text(); }
    Infrastructure::RemoteConfiguration configuration(const QString& choice = account) const
    {
        auto read = readRemote(local);
        read.accountId = choice;
        return read;
    }

    PrivateRuntimeFolder runtime;
    QTemporaryDir folder;
    QString commit;
    std::unique_ptr<HttpsGitServer> server;
    TestRepository local;
};

GitTransport lendingTransport(const std::shared_ptr<LendingSource>& source,
    std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner(),
    const QString& askPass = askPassHelper())
{
    return GitTransport(std::move(runner), nullptr, source, askPass);
}

QString shownText(const GitResult& result)
{
    return QString::fromUtf8(result.standardOutput) + QString::fromUtf8(result.standardError);
}

// The broker was disposed: its secret is only zeros, its socket is gone and it answers nothing.
void expectDisposed(const LendingSource& source, const PrivateRuntimeFolder& runtime)
{
    ASSERT_EQ(source.brokers.size(), 1);
    const CredentialBroker& broker = *source.brokers.first();
    EXPECT_EQ(broker.secret(), QByteArray(lentToken.size(), '\0'));
    EXPECT_TRUE(runtime.entries().isEmpty()) << runtime.entries().join(u' ').toStdString();
    EXPECT_FALSE(broker.authorize({ .operationId = broker.arguments().operationId,
        .prompt = u"Username for '"_s + broker.arguments().origin.toString() + u"remote.git': "_s }));
}

TEST(GitTransportOverHttps, FetchWithALentTokenSucceedsHidesTheTokenAndDeliversNoProgress)
{
    const HttpsRemote remote;
    const auto source = std::make_shared<LendingSource>();
    RecordingProgressSink progress;
    const qsizetype threads = threadCount();

    const GitResult result = lendingTransport(source).transport(remote.local.root(), remote.configuration(), u"fetch"_s,
        // The transfer runs against an alias, which has no fetch mappings of its own.
        { .options = { u"--progress"_s },
            .operands = { u"+refs/heads/*:refs/remotes/origin/*"_s },
            .progress = &progress },
        {});

    ASSERT_EQ(result.exitCode, 0) << shownText(result).toStdString();
    EXPECT_EQ(remote.local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text(), remote.commit);
    // git named both branches in its output; neither name survives in the result.
    EXPECT_EQ(remote.local.git({ u"rev-parse"_s, u"refs/remotes/origin/"_s + QString::fromLatin1(lentToken) }).text(),
        remote.commit);
    const QString shown = shownText(result);
    EXPECT_FALSE(shown.contains(QString::fromLatin1(lentToken))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(basicOf(lentToken))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(u"[credential] -> origin/[credential]"_s)) << shown.toStdString();
    EXPECT_TRUE(progress.lines.isEmpty()) << progress.lines.join(u'\n').toStdString();

    ASSERT_EQ(source->requests.size(), 1);
    EXPECT_EQ(source->requests.first(), std::make_pair(account, remote.address()));
    EXPECT_GE(remote.server->acceptedRequests(), 1);
    expectDisposed(*source, remote.runtime);
    EXPECT_EQ(threadCount(), threads);
}

TEST(GitTransportOverHttps, ExternalChoiceLendsNothingAndDeliversProgress)
{
    const HttpsRemote remote;
    // The user's own git credentials.
    remote.local.git({ u"config"_s, u"credential.helper"_s,
        u"!f() { echo username=octo; echo password="_s + QString::fromLatin1(lentToken) + u"; }; f"_s });
    const auto source = std::make_shared<LendingSource>();
    RecordingProgressSink progress;
    LoggingGit git;

    const GitResult result = lendingTransport(source, processRunner(git.executable()))
                                 .transport(remote.local.root(), remote.configuration(u"external"_s), u"fetch"_s,
                                     { .options = { u"--progress"_s }, .progress = &progress }, {});

    ASSERT_EQ(result.exitCode, 0) << shownText(result).toStdString();
    EXPECT_EQ(remote.local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text(), remote.commit);
    EXPECT_TRUE(source->requests.isEmpty());
    EXPECT_FALSE(progress.lines.isEmpty());
    const QStringList runs = git.takeRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().endsWith(u" fetch --progress -- origin"_s)) << runs.first().toStdString();
    EXPECT_FALSE(runs.first().contains(u"credential."_s)) << runs.first().toStdString();
    EXPECT_FALSE(runs.first().contains(u"orvo-verify-"_s)) << runs.first().toStdString();
    EXPECT_TRUE(remote.runtime.entries().isEmpty());
}

TEST(GitTransportOverHttps, PushWithALentTokenGoesThroughAVerifiedAliasWithNoAddressOrTokenInArguments)
{
    const HttpsRemote remote;
    remote.local.git({ u"fetch"_s, u"-q"_s, remote.folder.filePath(u"remote.git"_s), u"main"_s });
    remote.local.git({ u"reset"_s, u"-q"_s, u"--hard"_s, u"FETCH_HEAD"_s });
    const QString pushed = remote.local.commitFile(u"b.txt"_s, "pushed\n", u"pushed"_s);
    const auto source = std::make_shared<LendingSource>();
    LoggingGit git;

    const GitResult result = lendingTransport(source, processRunner(git.executable()))
                                 .transport(remote.local.root(), remote.configuration(), u"push"_s,
                                     { .operands = { u"refs/heads/main:refs/heads/main"_s } }, {});

    ASSERT_EQ(result.exitCode, 0) << shownText(result).toStdString();
    EXPECT_EQ(
        TestRepository::runGit(remote.folder.filePath(u"remote.git"_s), { "rev-parse", "refs/heads/main" }).text(),
        pushed);
    const QStringList runs = git.takeRuns();
    const QStringList pushes = runs.filter(u" push -- "_s);
    ASSERT_EQ(pushes.size(), 1);
    const auto match = QRegularExpression(u" push -- (orvo-verify-[0-9a-f]{32}) refs/heads/main:refs/heads/main$"_s)
                           .match(pushes.first());
    ASSERT_TRUE(match.hasMatch()) << pushes.first().toStdString();
    EXPECT_TRUE(
        pushes.first().contains(u"--config-env=remote."_s + match.captured(1) + u".url=ORVO_SYNC_VERIFY_URL"_s));
    EXPECT_EQ(runs.filter(u" ls-remote --get-url -- "_s + match.captured(1)).size(), 1);
    for (const QString& run : runs) {
        EXPECT_FALSE(run.contains(remote.address())) << run.toStdString();
        EXPECT_FALSE(run.contains(QString::fromLatin1(lentToken))) << run.toStdString();
        EXPECT_FALSE(run.contains(basicOf(lentToken))) << run.toStdString();
    }
    expectDisposed(*source, remote.runtime);
}

TEST(GitTransportOverHttps, WrongTokenIsExplainedAsFailedAuthentication)
{
    const HttpsRemote remote;
    const QByteArray wrong("tokWrong0123456789abcdef");
    const auto source = std::make_shared<LendingSource>(wrong);
    const QString before = remote.refs();

    const GitResult result
        = lendingTransport(source).transport(remote.local.root(), remote.configuration(), u"fetch"_s, {}, {});

    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(TransportFailureText::explain(result),
        u"Git authentication failed. Check the selected account in Settings, its repository permissions, or your "
        u"existing SSH agent and Git credentials, then retry."_s);
    EXPECT_TRUE(TransportFailureText::refusesCredentials(result));
    EXPECT_FALSE(shownText(result).contains(QString::fromLatin1(wrong)));
    EXPECT_GE(remote.server->refusedRequests(), 1);
    EXPECT_EQ(remote.refs(), before);
    ASSERT_EQ(source->brokers.size(), 1);
    EXPECT_EQ(source->brokers.first()->secret(), QByteArray(wrong.size(), '\0'));
    EXPECT_TRUE(remote.runtime.entries().isEmpty());
}

enum class Interruption { gitFails, cancel, killed };

struct InterruptionCase {
    const char* name;
    Interruption interruption;
};

void PrintTo(const InterruptionCase& value, std::ostream* stream)
{
    *stream << value.name;
}

class GitTransportInterrupted : public testing::TestWithParam<InterruptionCase> { };

// Whatever ends git's run while the token is lent, the broker is disposed before the transfer returns or raises,
// and nothing of it stays behind.
TEST_P(GitTransportInterrupted, LeavesTheBrokerDisposedAndNothingBehind)
{
    const HttpsRemote remote;
    const QString before = remote.refs();
    const auto source = std::make_shared<LendingSource>();
    const qsizetype threads = threadCount();

    // The askpass program answers the first prompt through the real launch mode, names the git that asked, then
    // waits for that git to end.
    QTemporaryDir scripts;
    const QString asked = scripts.filePath(u"asked"_s);
    const QString askPass = makeExecutable(scripts.filePath(u"askpass"_s),
        "#!/bin/sh\n\"" + askPassHelper().toUtf8() + "\" \"$@\"\n"
            + (GetParam().interruption == Interruption::gitFails
                    ? QByteArray("exit 1\n")
                    : "echo $PPID > \"" + asked.toUtf8() + ".tmp\"\nmv \"" + asked.toUtf8() + ".tmp\" \""
                        + asked.toUtf8() + "\"\nwhile kill -0 $PPID 2>/dev/null; do sleep 0.05; done\n"));
    const GitTransport transport = lendingTransport(source, processRunner(), askPass);
    const Domain::CancellationSource stop;
    auto running = std::async(std::launch::async,
        [&] { return transport.transport(remote.local.root(), remote.configuration(), u"fetch"_s, {}, stop.token()); });

    if (GetParam().interruption != Interruption::gitFails) {
        while (!QFile::exists(asked))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (GetParam().interruption == Interruption::cancel)
            stop.cancel();
        else
            ::kill(static_cast<pid_t>(bytesOf(asked).trimmed().toLongLong()), SIGKILL);
    }
    if (GetParam().interruption == Interruption::cancel) {
        EXPECT_THROW(running.get(), Domain::OperationCanceledException);
    } else {
        const GitResult result = running.get();
        EXPECT_NE(result.exitCode, 0);
        EXPECT_FALSE(shownText(result).contains(QString::fromLatin1(lentToken)));
    }

    expectDisposed(*source, remote.runtime);
    EXPECT_EQ(remote.refs(), before);
    EXPECT_EQ(remote.server->acceptedRequests(), 0);
    EXPECT_EQ(threadCount(), threads);
}

INSTANTIATE_TEST_SUITE_P(Faults, GitTransportInterrupted,
    testing::Values(InterruptionCase { "GitFails", Interruption::gitFails },
        InterruptionCase { "Cancelled", Interruption::cancel }, InterruptionCase { "GitKilled", Interruption::killed }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GitTransportOverHttps, RedactedHidesTheSecretAndZeroesWhatGitReturned)
{
    const PrivateRuntimeFolder runtime;
    CredentialBroker broker(QUrl(u"https://example.com/"_s), user, lentToken, {});
    GitResult raw { .exitCode = 128,
        .standardOutput = "token " + lentToken + "\n",
        .standardError = "Authorization: Basic " + basicOf(lentToken).toLatin1() + "\n",
        .outputTruncated = true };
    const qsizetype outputSize = raw.standardOutput.size();
    const qsizetype errorSize = raw.standardError.size();

    const GitResult shown = GitTransport::redacted(raw, broker);
    broker.dispose();

    EXPECT_EQ(shown.exitCode, 128);
    EXPECT_TRUE(shown.outputTruncated);
    EXPECT_EQ(shown.standardOutput, QByteArray("token [credential]\n"));
    EXPECT_EQ(shown.standardError, QByteArray("Authorization: Basic [credential]\n"));
    EXPECT_EQ(raw.standardOutput, QByteArray(outputSize, '\0'));
    EXPECT_EQ(raw.standardError, QByteArray(errorSize, '\0'));
}

TEST(GitTransportOverHttps, HostBrokerLendsForTheRootOfTheFetchHostAndNothingOverSsh)
{
    const HttpsRemote remote;
    const auto source = std::make_shared<LendingSource>();
    const GitTransport transport = lendingTransport(source);

    const std::shared_ptr<CredentialBroker> broker
        = transport.hostBroker(remote.local.root(), remote.configuration(), {});
    ASSERT_TRUE(broker);
    broker->dispose();
    ASSERT_EQ(source->requests.size(), 1);
    EXPECT_EQ(source->requests.first().second, remote.server->address());

    auto overSsh = remote.configuration();
    overSsh.effectiveFetch = u"git@example.com:owner/repo.git"_s;
    EXPECT_FALSE(transport.hostBroker(remote.local.root(), overSsh, {}));
    EXPECT_EQ(source->requests.size(), 1);
}

} // namespace
} // namespace Orvo::Tests

#include "Infrastructure/Git/Sync/GitTransport.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Sync/RemoteReadException.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"
#include "Support/FakeSsh.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <future>
#include <signal.h>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::GitTransport;
using Infrastructure::TransportRun;

// A bare remote holding one commit on main, and a clone-like repository whose remote "origin" reaches it through the
// fake ssh ("fake-host:" + the bare repository's path).
struct SshRemote {
    explicit SshRemote(FakeSsh::Mode mode = FakeSsh::Mode::serve)
        : ssh(mode)
    {
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"push"_s, bare.root(), u"main"_s });
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, u"fake-host:"_s + bare.root() });
        local.git({ u"config"_s, u"core.sshCommand"_s, ssh.path() });
    }
    QString refs() const { return local.git({ u"for-each-ref"_s }).text(); }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
    FakeSsh ssh;
};

GitTransport transportOf(std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner(),
    std::chrono::milliseconds limit = GitTransport::defaultTransferLimit)
{
    return GitTransport(std::move(runner), nullptr, nullptr, std::nullopt, limit);
}

// The process group of a running process.
qint64 groupOf(qint64 pid)
{
    const QByteArray text = bytesOf(u"/proc/%1/stat"_s.arg(pid));
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 2 ? fields[2].toLongLong() : -1;
}

TEST(GitTransportTest, FetchOverSshRunsInBatchModeWithoutAnyPromptProgram)
{
    const SshRemote remote;
    const auto configuration = readRemote(remote.local);
    LoggingGit git;
    const auto result = transportOf(processRunner(git.executable()))
                            .transport(remote.local.root(), configuration, u"fetch"_s, {}, {});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(remote.local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text(), remote.local.head());

    EXPECT_EQ(remote.ssh.variable(u"GIT_SSH_COMMAND"_s),
        remote.ssh.path() + u" -oBatchMode=yes -oConnectTimeout=15 -oServerAliveInterval=15 -oServerAliveCountMax=2"_s);
    for (const QString& option :
        { u"-oBatchMode=yes"_s, u"-oConnectTimeout=15"_s, u"-oServerAliveInterval=15"_s, u"-oServerAliveCountMax=2"_s })
        EXPECT_TRUE(remote.ssh.arguments().contains(option)) << option.toStdString();
    EXPECT_EQ(remote.ssh.variable(u"GIT_SSH_VARIANT"_s), u"ssh"_s);
    EXPECT_EQ(remote.ssh.variable(u"SSH_ASKPASS_REQUIRE"_s), u"never"_s);
    EXPECT_EQ(remote.ssh.variable(u"SSH_ASKPASS"_s), std::nullopt);
    EXPECT_EQ(remote.ssh.variable(u"GIT_ASKPASS"_s), std::nullopt);
    EXPECT_EQ(remote.ssh.variable(u"GIT_TERMINAL_PROMPT"_s), u"0"_s);

    const QStringList runs = git.takeRuns().filter(u" fetch "_s);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs.first().endsWith(u" fetch -- origin"_s)) << runs.first().toStdString();
    EXPECT_TRUE(runs.first().contains(u"-c protocol.allow=never"_s));
}

TEST(GitTransportTest, PushToADifferingPushAddressGoesThroughAVerifiedAlias)
{
    const SshRemote remote;
    const TestRepository pushTarget = TestRepository::bare();
    remote.local.git({ u"config"_s, u"remote.origin.pushurl"_s, u"fake-host:"_s + pushTarget.root() });
    remote.local.git({ u"config"_s, u"remote.origin.proxy"_s, u"http://proxy.example:3128"_s });
    const auto configuration = readRemote(remote.local);
    LoggingGit git;
    const auto result = transportOf(processRunner(git.executable()))
                            .transport(remote.local.root(), configuration, u"push"_s,
                                { .operands = { u"refs/heads/main:refs/heads/main"_s } }, {});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    EXPECT_EQ(pushTarget.git({ u"rev-parse"_s, u"refs/heads/main"_s }).text(), remote.local.head());

    const QStringList runs = git.takeRuns();
    const QStringList pushes = runs.filter(u" push -- "_s);
    ASSERT_EQ(pushes.size(), 1);
    const QRegularExpression alias(u" push -- (orvo-verify-[0-9a-f]{32}) refs/heads/main:refs/heads/main$"_s);
    const auto match = alias.match(pushes.first());
    ASSERT_TRUE(match.hasMatch()) << pushes.first().toStdString();
    const QString name = match.captured(1);
    EXPECT_TRUE(pushes.first().contains(u"--config-env=remote."_s + name + u".url=ORVO_SYNC_VERIFY_URL"_s));
    EXPECT_TRUE(pushes.first().contains(u"--config-env=remote."_s + name + u".pushurl=ORVO_SYNC_VERIFY_URL"_s));
    EXPECT_TRUE(pushes.first().contains(u"--config-env=remote."_s + name + u".proxy=ORVO_SYNC_OPTION_0"_s));
    for (const QString& run : runs) {
        EXPECT_FALSE(run.contains(u"fake-host"_s)) << run.toStdString();
        EXPECT_FALSE(run.contains(u"proxy.example"_s)) << run.toStdString();
    }
    EXPECT_EQ(runs.filter(u" ls-remote --get-url -- "_s + name).size(), 1);
}

TEST(GitTransportTest, ChainedUrlRewritesAreRefusedBeforeAnythingIsSent)
{
    const SshRemote remote;
    remote.local.git({ u"config"_s, u"remote.origin.pushurl"_s, u"first:repo.git"_s });
    remote.local.git({ u"config"_s, u"url.second:.insteadOf"_s, u"first:"_s });
    remote.local.git({ u"config"_s, u"url.fake-host:"_s + remote.bare.root() + u"/.insteadOf"_s, u"second:"_s });
    const auto configuration = readRemote(remote.local);
    const QString before = remote.refs();
    try {
        transportOf().transport(remote.local.root(), configuration, u"push"_s, { .operands = { u"main"_s } }, {});
        FAIL() << "pushed";
    } catch (const Domain::ArgumentException& failure) {
        EXPECT_EQ(failure.message(), u"Chained URL rewrites cannot be verified safely."_s);
    }
    EXPECT_TRUE(remote.ssh.logLines().isEmpty());
    EXPECT_EQ(remote.refs(), before);
}

TEST(GitTransportTest, UnsafeAddressIsRefusedWithoutRunningGit)
{
    const SshRemote remote;
    auto configuration = readRemote(remote.local);
    LoggingGit git;
    for (const QString& address : { u"ext::sh -c touch% /tmp/orvo-ext"_s, u"-oProxyCommand=touch"_s }) {
        configuration.effectiveFetch = address;
        EXPECT_THROW(transportOf(processRunner(git.executable()))
                         .transport(remote.local.root(), configuration, u"fetch"_s, {}, {}),
            Domain::ArgumentException);
    }
    EXPECT_TRUE(git.takeRuns().isEmpty());
}

TEST(GitTransportTest, RemoteTipIsReadFromThePushDestination)
{
    const SshRemote remote;
    const auto configuration = readRemote(remote.local);
    const GitTransport transport = transportOf();
    EXPECT_EQ(transport.remoteTip(remote.local.root(), configuration, u"refs/heads/main"_s, {}), remote.local.head());
    // Exit code 2: no such ref.
    EXPECT_EQ(transport.remoteTip(remote.local.root(), configuration, u"refs/heads/absent"_s, {}), std::nullopt);
    // Git also lists a longer name that ends in the one asked for, and exits 0: the ref itself is still absent.
    remote.bare.git({ u"update-ref"_s, u"refs/heads/x/refs/heads/other"_s, remote.local.head() });
    EXPECT_EQ(transport.remoteTip(remote.local.root(), configuration, u"refs/heads/other"_s, {}), std::nullopt);

    remote.local.git({ u"config"_s, u"remote.origin.url"_s, remote.bare.root() + u"/missing.git"_s });
    const auto unreadable = readRemote(remote.local);
    try {
        transport.remoteTip(remote.local.root(), unreadable, u"refs/heads/main"_s, {});
        FAIL() << "read a missing remote";
    } catch (const Infrastructure::RemoteReadException& failure) {
        EXPECT_EQ(failure.message(), u"The push destination could not be read."_s);
        EXPECT_EQ(failure.result().exitCode, 128);
    }
}

TEST(GitTransportTest, PasswordInTheAddressIsHiddenInDetails)
{
    const SshRemote remote;
    remote.local.git({ u"config"_s, u"remote.origin.url"_s, u"http://user:hunter2@127.0.0.1:9/repo.git"_s });
    const auto configuration = readRemote(remote.local);
    const auto result = transportOf().transport(remote.local.root(), configuration, u"ls-remote"_s, {}, {});
    EXPECT_NE(result.exitCode, 0);
    ASSERT_TRUE(result.hideInDetails);
    EXPECT_EQ(result.hideInDetails(u"for 'http://user:hunter2@127.0.0.1:9/' hunter2"_s),
        u"for 'http://user:[credential]@127.0.0.1:9/' [credential]"_s);
}

TEST(GitTransportTest, SilenceEndsTheTransferAsCancelledAndReleasesLeftLocks)
{
    const SshRemote remote(FakeSsh::Mode::silent);
    const auto configuration = readRemote(remote.local);
    const QString lockFile = remote.local.gitDir() + u"/refs/remotes/origin/main.lock"_s;
    const Infrastructure::StoppedWriteLock lock({ remote.local.gitDir() + u"/refs/remotes/origin/main"_s });
    const QString before = remote.refs();
    // Long enough for git to start its ssh on a busy machine (the fake ssh records itself first), short enough
    // to keep the test quick.
    const GitTransport transport = transportOf(processRunner(), std::chrono::milliseconds(2000));
    // A lock that appears after the guard looked, as one the stopped git leaves behind does. It is written before
    // the transfer starts: the silence limit may pass before a busy test thread gets to run again.
    writeFile(lockFile, "");
    auto running = std::async(std::launch::async, [&] {
        return transport.transport(remote.local.root(), configuration, u"fetch"_s, { .stoppedWriteLock = &lock }, {});
    });
    const qint64 ssh = remote.ssh.waitForStart();
    ASSERT_GT(ssh, 0);
    const qint64 group = groupOf(ssh);
    EXPECT_THROW(running.get(), Domain::OperationCanceledException);
    EXPECT_TRUE(groupEnds(group));
    EXPECT_FALSE(QFile::exists(lockFile));
    EXPECT_EQ(remote.refs(), before);
}

TEST(GitTransportTest, CancelMidTransferLeavesNoGitRunningAndNothingChanged)
{
    const SshRemote remote(FakeSsh::Mode::silent);
    const auto configuration = readRemote(remote.local);
    const QString before = remote.refs();
    Domain::CancellationSource source;
    const GitTransport transport = transportOf();
    auto running = std::async(std::launch::async,
        [&] { return transport.transport(remote.local.root(), configuration, u"fetch"_s, {}, source.token()); });
    const qint64 ssh = remote.ssh.waitForStart();
    ASSERT_GT(ssh, 0);
    const qint64 group = groupOf(ssh);
    source.cancel();
    EXPECT_THROW(running.get(), Domain::OperationCanceledException);
    EXPECT_TRUE(groupEnds(group));
    EXPECT_EQ(remote.refs(), before);
}

TEST(GitTransportTest, KilledSshEndsTheTransferAsAFailedResult)
{
    const SshRemote remote(FakeSsh::Mode::silent);
    const auto configuration = readRemote(remote.local);
    const QString before = remote.refs();
    const GitTransport transport = transportOf();
    auto running = std::async(std::launch::async,
        [&] { return transport.transport(remote.local.root(), configuration, u"fetch"_s, {}, {}); });
    const qint64 ssh = remote.ssh.waitForStart();
    ASSERT_GT(ssh, 0);
    ::kill(static_cast<pid_t>(ssh), SIGKILL);
    const auto result = running.get();
    EXPECT_NE(result.exitCode, 0);
    EXPECT_EQ(Infrastructure::TransportFailureText::explain(result),
        u"Git rejected the transfer or the connection failed. Check the remote, network, account permissions and "
        u"organization approval; details are shown below."_s);
    EXPECT_EQ(remote.refs(), before);
}

} // namespace
} // namespace Orvo::Tests

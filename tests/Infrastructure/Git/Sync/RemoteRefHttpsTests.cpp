// The remote branch deletion and the remote tag push over git's smart HTTP with a hosting account's token lent by
// the askpass launch mode.
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Sync/LendingSource.h"
#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"
#include "Support/AccountSamples.h"
#include "Support/HttpsGitServer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::RemoteTagAction;

// A bare repository holding main and feature served over HTTPS behind the lent token; a repository that has both
// branches as remote-tracking refs of "origin" (its https address) and a local tag v1; and the account store that
// offers the one GitLab account of that host.
struct HttpsRefRemote {
    // The bare repository is filled and fetched through its folder path, so the setup needs no
    // token and sends nothing through the HTTPS server. That keeps the server's request count at
    // zero until a test runs an operation, which the failure test relies on.
    HttpsRefRemote()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"branch"_s, u"feature"_s });
        local.git({ u"tag"_s, u"-a"_s, u"-m"_s, u"first release"_s, u"v1"_s });
        TestRepository::runGit(folder.path(), { u"init"_s, u"-q"_s, u"--bare"_s, u"remote.git"_s });
        local.git({ u"push"_s, u"-q"_s, bare(), u"main"_s, u"feature"_s });
        local.git({ u"fetch"_s, u"-q"_s, bare(), u"+refs/heads/*:refs/remotes/origin/*"_s });
        server = std::make_unique<HttpsGitServer>(folder.path(), user, lentToken);
        // The address can be asked for only once the server object exists, so the remote is added
        // after it.
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, server->address(u"remote.git"_s) });
        const Domain::AccountInfo host = AccountSamples::gitLab(server->address());
        // The lookup captures the account by value, because the store outlives this constructor's
        // local variable.
        store = std::make_shared<const Infrastructure::RemoteAccountStore>(
            Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::plain()),
            [host](const Domain::CancellationToken&) { return QList<Domain::AccountInfo> { host }; });
    }

    QString bare() const { return folder.filePath(u"remote.git"_s); }
    // With --verify -q a missing ref prints nothing, so the result is an empty string. The tests
    // compare with QString() to prove a ref is absent.
    QString remoteRef(const QString& ref) const
    {
        return TestRepository::runGit(bare(), { u"rev-parse"_s, u"--verify"_s, u"-q"_s, ref }).text();
    }
    QString localRef(const QString& ref) const
    {
        return local.tryGit({ u"rev-parse"_s, u"--verify"_s, u"-q"_s, ref }).text();
    }

    // askPass: absent when this executable cannot be found.
    std::shared_ptr<const Infrastructure::GitTransport> transport(std::optional<QString> askPass) const
    {
        // The store and the source are shared by the transports built here, so the source's counts
        // cover the deletion and the tag push together.
        return std::make_shared<const Infrastructure::GitTransport>(processRunner(), store, source, std::move(askPass));
    }
    std::shared_ptr<const Infrastructure::RemoteWriteCheck> check() const
    {
        // The check looks at the same account store as the transport, so both see the same single
        // account.
        return std::make_shared<const Infrastructure::RemoteWriteCheck>(
            std::make_shared<Infrastructure::RepositorySnapshotReader>(processRunner()),
            std::make_shared<const Infrastructure::RemoteConfigurationReader>(configurationReader()), store);
    }
    Infrastructure::RemoteBranchDeleteOperation deletion(std::optional<QString> askPass) const
    {
        return Infrastructure::RemoteBranchDeleteOperation(transport(std::move(askPass)), check(),
            Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
            Infrastructure::GitRefNameValidator(processRunner()));
    }
    Infrastructure::RemoteTagOperation tags(std::optional<QString> askPass) const
    {
        return Infrastructure::RemoteTagOperation(transport(std::move(askPass)), check(),
            Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()));
    }

    // Members are destroyed in reverse order: the server goes before the folder it serves from,
    // and the runtime folder goes last.
    PrivateRuntimeFolder runtime;
    QTemporaryDir folder;
    std::unique_ptr<HttpsGitServer> server;
    TestRepository local;
    std::shared_ptr<const Infrastructure::RemoteAccountStore> store;
    std::shared_ptr<LendingSource> source = std::make_shared<LendingSource>();
};

TEST(RemoteRefsOverHttps, LentTokenDeletesTheBranchAndSendsTheTag)
{
    const HttpsRefRemote remote;
    // Read before the deletion, since the ref is gone afterwards and the message must quote its
    // first eight characters.
    const QString tip = remote.remoteRef(u"refs/heads/feature"_s);

    const auto deleted = deleteRemoteBranch(remote.deletion(askPassHelper()), remote.local, u"origin"_s, u"feature"_s);
    EXPECT_EQ(deleted.outcome, GitWriteOutcome::Succeeded) << deleted.toString().toStdString();
    EXPECT_EQ(deleted.message, u"origin/feature was deleted on origin. It pointed at "_s + tip.left(8) + u"."_s);
    EXPECT_EQ(remote.remoteRef(u"refs/heads/feature"_s), QString());
    EXPECT_EQ(remote.localRef(u"refs/remotes/origin/feature"_s), QString());

    const auto pushed
        = runRemoteTag(remote.tags(askPassHelper()), remote.local, u"origin"_s, u"v1"_s, RemoteTagAction::Push);
    EXPECT_EQ(pushed.outcome, GitWriteOutcome::Succeeded) << pushed.toString().toStdString();
    EXPECT_EQ(pushed.message, u"Tag v1 pushed to origin."_s);
    EXPECT_EQ(remote.remoteRef(u"refs/tags/v1"_s), remote.localRef(u"refs/tags/v1"_s));

    // At least one broker shows that the token really was lent. A peak of one alive means that the
    // two operations did not hold brokers at the same time, and none may remain undisposed.
    EXPECT_FALSE(remote.source->brokers.isEmpty());
    EXPECT_TRUE(remote.source->allDisposed());
    EXPECT_EQ(remote.source->mostAlive, 1);
    EXPECT_GE(remote.server->acceptedRequests(), 1);
    // Whatever the lending put into the private runtime folder must be gone once both operations
    // have returned.
    EXPECT_TRUE(remote.runtime.entries().isEmpty());
}

// Without a helper the account error leaves both operations as an exception, not as a
// GitWriteResult. The server must have accepted no request by then, so the failure comes before
// any authenticated contact.
TEST(RemoteRefsOverHttps, AccountFailureBeforeThePushPassesOutAndNothingChanges)
{
    const HttpsRefRemote remote;
    const QString tip = remote.remoteRef(u"refs/heads/feature"_s);

    EXPECT_THROW(deleteRemoteBranch(remote.deletion(std::nullopt), remote.local, u"origin"_s, u"feature"_s),
        Domain::AccountException);
    EXPECT_THROW(runRemoteTag(remote.tags(std::nullopt), remote.local, u"origin"_s, u"v1"_s, RemoteTagAction::Push),
        Domain::AccountException);

    EXPECT_EQ(remote.remoteRef(u"refs/heads/feature"_s), tip);
    // The setup fetched feature, so its tracking ref starts at the same tip as the remote branch
    // and one value serves for both checks.
    EXPECT_EQ(remote.localRef(u"refs/remotes/origin/feature"_s), tip);
    EXPECT_EQ(remote.remoteRef(u"refs/tags/v1"_s), QString());
    EXPECT_EQ(remote.server->acceptedRequests(), 0);
}

} // namespace
} // namespace Orvo::Tests

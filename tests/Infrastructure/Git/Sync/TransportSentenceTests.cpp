// What the transport makes of a remote that answers ambiguously, of a credential helper that cannot prompt and of an
// account choice changed between two transfers of one pull: real git against a bare remote whose packed refs name
// one branch twice, against git's smart HTTP over TLS, and over a stand-in SSH client.

#include "Infrastructure/Git/Sync/GitTransport.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Infrastructure/Git/Sync/GitSyncFacade.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Support/AccountSamples.h"
#include "Support/CaseNames.h"
#include "Support/FakeSsh.h"
#include "Support/Files.h"
#include "Support/HttpsGitServer.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::SyncAction;

// Two properties are checked: the transport's own read raises an error that names the problem, and
// a push through the facade turns the same condition into a rejected result.
TEST(TransportSentenceTest, ARemoteThatNamesItsBranchTwiceCannotBeIdentifiedAndIsNotPushedTo)
{
    const SharedRemote remote;
    const QString first = remote.remoteMain();
    const QString second = remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    // A damaged remote: its packed refs hold main twice, and git advertises both.
    remote.bare.git({ u"pack-refs"_s, u"--all"_s });
    // The file is written by hand to get a state with two values for one name. The two ids differ,
    // so neither line can be taken as the tip without guessing.
    writeFile(remote.bare.root() + u"/packed-refs"_s,
        first.toLatin1() + " refs/heads/main\n" + second.toLatin1() + " refs/heads/main\n");
    // text() drops the final newline, so one newline left means two advertised lines. Should git
    // fold the duplicates, the test stops here instead of passing or failing for another reason.
    ASSERT_EQ(remote.bare.git({ u"ls-remote"_s, u"--refs"_s, u"."_s, u"refs/heads/main"_s }).text().count(u'\n'), 1);
    const Infrastructure::GitTransport transport(processRunner(), nullptr, nullptr, std::nullopt);

    try {
        // The address comes from the local repository's configuration. An exception of another
        // type is not caught below and fails the test by escaping.
        transport.remoteTip(remote.local.root(), readRemote(remote.local), u"refs/heads/main"_s, {});
        FAIL() << "read an ambiguous tip";
    } catch (const Domain::FormatException& failure) {
        EXPECT_EQ(failure.message(), u"The remote branch could not be identified."_s);
    }

    // The new commit gives the push something to send, so that a rejection cannot be mistaken for
    // a push with nothing to do.
    remote.local.commitFile(u"c.txt"_s, "local\n", u"local"_s);
    const QString packed = QString::fromLatin1(bytesOf(remote.bare.root() + u"/packed-refs"_s));
    const GitWriteResult pushed = throughSyncFacade(GitWriteRequest(syncRequest(remote.local, SyncAction::Push)));
    EXPECT_EQ(pushed.outcome, GitWriteOutcome::Rejected);
    // The facade answers with its general sentence here, not with the message of the exception
    // seen above.
    EXPECT_EQ(pushed.message,
        u"Synchronization could not finish. Check the repository, remote configuration, network and existing Git "
        u"credentials, then refresh."_s);
    EXPECT_EQ(QString::fromLatin1(bytesOf(remote.bare.root() + u"/packed-refs"_s)), packed);
}

// A credential helper of the user's that gives up with a sentence of its own instead of a password.
struct HelperCase {
    std::string name;
    // The helper script prints this inside single quotes, so it must not contain a single quote
    // itself.
    QByteArray complaint;
    // Whether the result must report that credentials were the reason, which goes with the advice
    // to choose an account or sign in.
    bool refusedCredentials;
    QString sentence;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// reports instead of the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const HelperCase& test, std::ostream* out)
{
    *out << test.name;
}

class CredentialHelperSentenceTest : public testing::TestWithParam<HelperCase> { };

// The server wants a password and the only one who could supply it is the helper, which declines.
// The helper's words therefore decide which sentence the user reads.
TEST_P(CredentialHelperSentenceTest, AFetchOverHttpsIsExplainedByWhatTheHelperSaid)
{
    const HelperCase& test = GetParam();
    const QTemporaryDir served;
    const TestRepository source;
    source.commitFile(u"a.txt"_s, "served\n", u"served"_s);
    // The bare clone gets the name served.git inside the served folder, because the remote address
    // below asks for it by that name.
    TestRepository::runGit(served.path(), { "clone", "-q", "--bare", source.root(), "served.git" });
    const HttpsGitServer server(served.path(), u"orvo"_s, "helper-password");
    const TestRepository local;
    local.commitFile(u"a.txt"_s, "served\n", u"served"_s);
    local.git({ u"remote"_s, u"add"_s, u"origin"_s, server.address(u"served.git"_s) });
    const QTemporaryDir programs;
    const QString helper = programs.filePath(u"helper"_s);
    // Git calls a helper with get, store or erase, and only get is answered. The script reads its
    // input to the end so that git does not write into a closed pipe. The line quit=1 makes git
    // stop looking for credentials, so no further helper or prompt is tried.
    makeExecutable(helper,
        "#!/bin/sh\n[ \"$1\" = get ] || exit 0\ncat >/dev/null\necho '" + test.complaint + "' >&2\necho quit=1\n");
    local.git({ u"config"_s, u"credential.helper"_s, helper });
    // The list is taken after the local commit, so it already holds the branch. A fetch that got
    // through would add a tracking ref and change it.
    const QString refs = local.git({ u"for-each-ref"_s }).text();

    const GitWriteResult result = throughSyncFacade(GitWriteRequest(syncRequest(local, SyncAction::Fetch)));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, test.sentence);
    EXPECT_EQ(result.refusedCredentials, test.refusedCredentials);
    // The advice replaces the helper's words in the message, but they must still reach the user in
    // the details.
    EXPECT_TRUE(result.details.contains(QString::fromUtf8(test.complaint))) << result.details.toStdString();
    EXPECT_EQ(server.acceptedRequests(), 0);
    EXPECT_EQ(local.git({ u"for-each-ref"_s }).text(), refs);
}

// Both helpers fail in the same way and differ only in their wording, so the pair shows that the
// phrase about prompting selects the advice.
INSTANTIATE_TEST_SUITE_P(Helpers, CredentialHelperSentenceTest,
    testing::Values(
        HelperCase { "CannotPrompt", "fatal: Cannot prompt because user interactivity has been disabled.", true,
            u"Git has no saved credentials for this remote, and Orvo never asks for them during a transfer. Choose an "
            u"Orvo account for this remote in the sync panel, or sign in once with Git's own credential helper from "
            u"a terminal, then retry."_s },
        // The same helper giving up without that phrase: nothing says credentials are wanted.
        HelperCase { "GivesUpOtherwise", "fatal: the helper is switched off here.", false,
            u"Git rejected the transfer or the connection failed. Check the remote, network, account permissions and "
            u"organization approval; details are shown below."_s }),
    CaseName());

TEST(TransportSentenceTest, AnAccountChoiceChangedBetweenTheTransfersOfAPullStopsItBeforeTheLfsDownload)
{
    const SharedRemote remote;
    const FakeSsh ssh;
    remote.local.git({ u"remote"_s, u"set-url"_s, u"origin"_s, u"fake-host:"_s + remote.bare.root() });
    remote.local.git({ u"config"_s, u"core.sshCommand"_s, ssh.path() });
    // With --local the LFS filters go into this repository's own configuration, and --skip-repo
    // leaves out the LFS hooks.
    remote.local.git({ u"lfs"_s, u"install"_s, u"--local"_s, u"--skip-repo"_s });
    remote.peer.write(u".gitattributes"_s, "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    remote.peer.write(u"data.bin"_s, "content\n");
    remote.peer.commitAll(u"lfs files"_s);
    remote.peer.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });

    // An SSH remote may use any account: the user chose one for it.
    const Domain::AccountInfo chosen = AccountSamples::gitHub();
    const auto runner = processRunner();
    // The lambda reads chosen by reference, so chosen has to outlive the facade; it is declared
    // first.
    const Infrastructure::GitSyncFacade facade(runner,
        std::make_shared<Infrastructure::RepositorySnapshotReader>(runner),
        Infrastructure::GitSyncServices {
            .accounts = [&](const Domain::CancellationToken&) { return QList<Domain::AccountInfo> { chosen }; } });
    // The choice is stored through the facade itself, so the pull below starts with a stored
    // account that equals the one it carries.
    Domain::SyncRequest choice = syncRequest(remote.local, SyncAction::SelectAccount);
    choice.accountId = chosen.id;
    ASSERT_EQ(facade.execute(GitWriteRequest(choice), {}).outcome, GitWriteOutcome::Succeeded);
    Domain::SyncRequest pull = syncRequest(remote.local, SyncAction::Pull);
    pull.sync.accounts = Domain::RemoteAccountState { .selectedId = chosen.id };

    // Once the fetch has written its refs, the user's hook turns the remote over to git's own credentials.
    const auto configuration = readRemote(remote.local);
    const QString key = Infrastructure::RemoteAccountStore::key(
        u"origin"_s, configuration.effectiveFetch, configuration.effectivePush);
    // Git runs this hook for several states of a ref transaction. Acting on committed alone puts
    // the change after the fetch has written its refs, which is between the two transfers of the
    // pull.
    hook(remote.local, u"reference-transaction"_s,
        "#!/bin/sh\n[ \"$1\" = committed ] || exit 0\ngit config " + key.toUtf8() + " external\n");
    const QString head = remote.local.head();

    const GitWriteResult result = facade.execute(GitWriteRequest(pull), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, u"Account selection changed during synchronization. Review it before retrying."_s);
    // The fetch itself is kept: the tracking ref has reached the remote's tip. The unmoved HEAD
    // and the absent merge state show that the pull went no further.
    EXPECT_EQ(remote.tracking(), remote.remoteMain());
    EXPECT_EQ(remote.local.head(), head);
    EXPECT_FALSE(remote.hasMergeHead());
}

} // namespace
} // namespace Orvo::Tests

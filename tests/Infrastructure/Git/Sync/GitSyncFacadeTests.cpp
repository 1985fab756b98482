// The sync facade on real repositories with real bare remotes: what it refuses before anything reaches the remote,
// what it hands to fetch, pull, push, the account choice, the LFS download and the submodule update, and how a stop,
// the silence limit, a killed git and a missing remote repository end.

#include "Infrastructure/Git/Sync/GitSyncFacade.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Infrastructure/Git/Sync/PublishTestSupport.h"
#include "Infrastructure/Git/Sync/RemoteRefTestSupport.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/CaseNames.h"
#include "Support/Edited.h"
#include "Support/FakeSsh.h"
#include "Support/Files.h"
#include "Support/HttpsGitServer.h"
#include "Support/LoggingGit.h"
#include "Support/SnapshotReads.h"
#include "Support/StandInPrograms.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <future>
#include <ostream>
#include <string>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;
using Domain::SyncAction;
using Infrastructure::GitSyncFacade;
using Infrastructure::GitSyncServices;

// Builds the facade the tests run. The one runner goes to both the facade and its snapshot reader,
// so when a test passes a runner for the logging git, the runs of both land in the same log.
// Without services there is no account store and the default transfer limit applies.
std::shared_ptr<const GitSyncFacade> facadeOf(
    GitSyncServices services = {}, std::shared_ptr<const Infrastructure::GitProcessRunner> runner = processRunner())
{
    return std::make_shared<const GitSyncFacade>(
        runner, std::make_shared<Infrastructure::RepositorySnapshotReader>(runner), std::move(services));
}

// An account directory without any hosting account: the remote's only choice is git's own credentials.
GitSyncServices withAccountStore()
{
    // The callback being set is what makes an account store present; the empty list it returns is
    // something else. With it, a fetch without a saved choice is refused, and without it,
    // selecting an account is refused as unavailable.
    return GitSyncServices { .accounts
        = [](const Domain::CancellationToken&) { return QList<Domain::AccountInfo>(); } };
}

// The git runs that reached a remote or prepared a transfer: a fetch, push, ls-remote or Git LFS command.
QStringList transferRuns(const QStringList& runs)
{
    // The word must follow a space or the line start and be followed by a space. So "push -q
    // origin" counts as a transfer, while "remote get-url --push --all", which merely reads
    // configuration, does not, because a dash stands before its "push".
    static const QRegularExpression transfer(u"(^| )(fetch|push|ls-remote|lfs|submodule) "_s);
    return runs.filter(transfer);
}

// One request the facade must refuse before anything reaches the remote.
struct RefusalCase {
    // Becomes part of the test's name through CaseName, so it has to be unique within the suite
    // and made of characters GoogleTest accepts in a name.
    std::string name;
    bool accountStore = false;
    // A function rather than a finished request, because the repositories exist only once the test
    // body runs. It may also change the local repository before or after it plans the request, and
    // that order decides which check refuses it.
    std::function<GitWriteRequest(const SharedRemote&)> request;
    QString message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const RefusalCase& refusal, std::ostream* out)
{
    *out << refusal.name;
}

class GitSyncFacadeRefusal : public testing::TestWithParam<RefusalCase> { };

// Runs one case through a logged git and proves the refusal twice: by the message, and by the
// absence of transfer commands together with unchanged refs on both sides.
TEST_P(GitSyncFacadeRefusal, SendsNothingAndSaysWhy)
{
    const SharedRemote remote;
    // Puts the remote one commit ahead of origin/main in the local repository. An unwanted fetch
    // would therefore move the tracking ref and be noticed; with equal refs it would leave no
    // trace there.
    remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    const LoggingGit logging;
    GitSyncServices services = GetParam().accountStore ? withAccountStore() : GitSyncServices {};
    const auto facade = facadeOf(std::move(services), processRunner(logging.executable()));
    const GitWriteRequest request = GetParam().request(remote);
    // Read after the request is built, since building it can move this ref: the force push case
    // fetches, which takes origin/main from "base" to the peer's commit. Read earlier, the
    // comparison at the end would fail for that case.
    const QString tracking = remote.tracking();
    const QString remoteMain = remote.remoteMain();
    // Drops whatever was logged during the preparation, so that the runs taken below belong to
    // execute alone.
    logging.clear();

    const GitWriteResult result = facade->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_EQ(result.details, QString());
    EXPECT_FALSE(result.missingRepository);
    EXPECT_EQ(transferRuns(logging.takeRuns()), QStringList());
    EXPECT_EQ(remote.tracking(), tracking);
    EXPECT_EQ(remote.remoteMain(), remoteMain);
}

// Shared by the cases where raw git moves HEAD between planning and execution, one by a new commit
// and one by a new branch.
const QString stateMoved
    = u"The repository changed or has an unsupported state. Refresh and review before synchronizing."_s;

INSTANTIATE_TEST_SUITE_P(Requests, GitSyncFacadeRefusal,
    testing::Values(
        RefusalCase { .name = "PullWithAModifiedFile",
            .request =
                [](const SharedRemote& remote) {
                    // The edit comes before the plan, so the expected snapshot already shows a
                    // modified file and the pull is refused without a fetch. An edit made after
                    // the plan takes another path, which the late edit suite covers.
                    remote.local.write(u"a.txt"_s, "changed\n");
                    return syncRequest(remote.local, SyncAction::Pull);
                },
            .message
            = u"Pull needs a clean working tree and index. Commit or handle your local changes in Git first."_s },
        RefusalCase { .name = "PullAfterRawGitMovedHead",
            .request =
                [](const SharedRemote& remote) {
                    // Planned while HEAD is at "base". The commit that follows moves HEAD, so the
                    // request no longer describes the repository it is carried out on.
                    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Pull);
                    remote.local.commitFile(u"c.txt"_s, "raw\n", u"raw"_s);
                    return request;
                },
            .message = stateMoved },
        RefusalCase { .name = "FetchAfterRawGitMovedHead",
            .request =
                [](const SharedRemote& remote) {
                    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch);
                    // The new branch starts at the same commit, so HEAD's commit id stays equal
                    // and just the branch changes, from main to elsewhere. A check that compared
                    // commit ids alone would let this fetch through.
                    remote.local.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"elsewhere"_s });
                    return request;
                },
            .message = stateMoved },
        RefusalCase { .name = "ForcePushOverATrackingHeadTheBranchNeverHeld",
            .request =
                [](const SharedRemote& remote) {
                    // Moves origin/main to the peer's commit without merging it. The commit made
                    // next sits on "base", so main and origin/main diverge, and main has at no
                    // time contained what the force push would overwrite.
                    remote.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
                    remote.local.commitFile(u"mine.txt"_s, "mine\n", u"mine"_s);
                    return syncRequest(remote.local, SyncAction::ForcePush);
                },
            .message = u"The remote branch has commits this branch never had. Pull them first; nothing was sent."_s },
        RefusalCase { .name = "RemoteConfigurationChanged",
            .request =
                [](const SharedRemote& remote) {
                    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch);
                    // Leaves HEAD, the index and the remote's address as they were. The refusal
                    // thus shows that the comparison covers the remote's other settings too, and
                    // that it gives its own message instead of the one for a moved repository.
                    remote.local.git({ u"config"_s, u"remote.origin.prune"_s, u"true"_s });
                    return request;
                },
            .message = u"The remote configuration changed since it was last read. Review the synchronization target "
                       u"and retry."_s },
        RefusalCase { .name = "NoUpstreamBranchChosen",
            .request =
                [](const SharedRemote& remote) {
                    // The local main does have an upstream, set by the push with -u in
                    // SharedRemote. Removing it from the request alone shows that the facade does
                    // not fall back to the configured one.
                    return edited(syncRequest(remote.local, SyncAction::Push),
                        [](Domain::SyncRequest& copy) { copy.sync.branch.reset(); });
                },
            .message = u"Choose an upstream branch for the current committed branch. No synchronization target is "
                       u"inferred."_s },
        RefusalCase { .name = "AccountChoiceNotReviewed",
            .accountStore = true,
            .request = [](const SharedRemote& remote) { return syncRequest(remote.local, SyncAction::Fetch); },
            .message = u"The account selection changed or needs review. Choose and save the account before "
                       u"syncing."_s },
        RefusalCase { .name = "SelectAccountWithoutAnAccountStore",
            .request =
                [](const SharedRemote& remote) {
                    // The same account id is accepted by the later test that has an account store,
                    // so what is refused here is the missing store and not the id.
                    return edited(syncRequest(remote.local, SyncAction::SelectAccount),
                        [](Domain::SyncRequest& copy) { copy.accountId = u"external"_s; });
                },
            .message = u"Account selection is unavailable in this session."_s },
        RefusalCase { .name = "ACommitRequest",
            .request =
                [](const SharedRemote& remote) {
                    // GitWriteRequest can also hold requests that are no synchronization. The
                    // snapshot is current, so the kind of request is the sole reason left for the
                    // refusal.
                    return Domain::CommitRequest { .common = { .expected = plannedOn(remote.local) },
                        .message = u"not a synchronization"_s };
                },
            .message = u"Choose a remote and review its synchronization target."_s },
        RefusalCase { .name = "AStageRequest",
            .request =
                [](const SharedRemote& remote) {
                    return Domain::StageRequest { .common = { .expected = plannedOn(remote.local) } };
                },
            .message = u"Choose a remote and review its synchronization target."_s }),
    CaseName());

TEST(GitSyncFacadeTest, FetchBringsThePeersCommitAndReportsTheCheckFirst)
{
    const SharedRemote remote;
    // Made before the request is planned, though the plan cannot know of it: the local origin/main
    // still points at "base" until the fetch runs.
    const QString commit = remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    const auto progress = std::make_shared<RecordedWriteProgress>();
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch, progress);

    const GitWriteResult result = facadeOf()->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(result.message, u"Fetch completed. Local branch references are up to date for this fetch."_s);
    EXPECT_EQ(remote.tracking(), commit);
    // Must stop the test when nothing was reported, because first() on an empty list is undefined.
    ASSERT_FALSE(progress->texts().isEmpty());
    EXPECT_EQ(progress->texts().first(), u"Checking repository and synchronization target…"_s);
    // A fetch creates no commit and hands back no snapshot, so both result fields stay empty.
    EXPECT_FALSE(result.commitId.has_value());
    EXPECT_EQ(result.snapshot, nullptr);
}

TEST(GitSyncFacadeTest, PullMergesThePeersCommit)
{
    const SharedRemote remote;
    const QString commit = remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);

    const GitWriteResult result = facadeOf()->execute(syncRequest(remote.local, SyncAction::Pull), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    // The local branch has no commit of its own, so the pull is a fast-forward and HEAD ends on
    // the peer's very commit. A merge commit would have a different id and fail here.
    EXPECT_EQ(remote.local.head(), commit);
    EXPECT_EQ(remote.local.read(u"b.txt"_s), "peer\n");
}

TEST(GitSyncFacadeTest, PushSendsTheHeadCommit)
{
    const SharedRemote remote;
    const QString commit = remote.local.commitFile(u"mine.txt"_s, "mine\n", u"mine"_s);

    const GitWriteResult result = facadeOf()->execute(syncRequest(remote.local, SyncAction::Push), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(remote.remoteMain(), commit);
    // The push also moves the local origin/main, so the branch does not look ahead of its remote
    // afterwards and no extra fetch is needed.
    EXPECT_EQ(remote.tracking(), commit);
}

TEST(GitSyncFacadeTest, ForcePushReplacesACommitTheBranchItselfOnceHeld)
{
    const SharedRemote remote;
    remote.local.commitFile(u"mine.txt"_s, "mine\n", u"mine"_s);
    // Pushed with raw git, so that the remote's main and origin/main both hold a commit that was
    // on the local main.
    remote.local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
    // Rewording alone gives the commit a new id. Local main is now base, reworded and the remote
    // is base, mine: one ahead and one behind, which a plain push would reject. The replaced
    // commit was once on this branch, and that separates this case from the refused force push
    // above.
    remote.local.git({ u"commit"_s, u"-q"_s, u"--amend"_s, u"-m"_s, u"mine, reworded"_s });
    const QString amended = remote.local.head();

    const GitWriteResult result = facadeOf()->execute(syncRequest(remote.local, SyncAction::ForcePush), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(remote.remoteMain(), amended);
}

TEST(GitSyncFacadeTest, SelectAccountWithAnAccountStoreSavesTheChoiceForTheRemote)
{
    const SharedRemote remote;
    const Domain::SyncRequest request = edited(syncRequest(remote.local, SyncAction::SelectAccount),
        [](Domain::SyncRequest& copy) { copy.accountId = u"external"_s; });

    const GitWriteResult result = facadeOf(withAccountStore())->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(result.message, u"Account selection saved for this remote. Your Git commit author is unchanged."_s);
    EXPECT_EQ(result.details, QString());
    // The key depends on the remote's name and addresses. This origin has no separate push
    // address, so the path of the bare repository fills both address arguments.
    const QString key = Infrastructure::RemoteAccountStore::key(u"origin"_s, remote.bare.root(), remote.bare.root());
    // Restricted to the repository's own configuration, so a value from the user's global file
    // could not satisfy the test.
    EXPECT_EQ(remote.local.git({ u"config"_s, u"--local"_s, u"--get"_s, key }).text(), u"external"_s);
}

// A working file changed after the sync panel planned the pull, while it fetched.
struct LateEditCase {
    std::string name;
    QString file;
    QByteArray content;
};

void PrintTo(const LateEditCase& edit, std::ostream* out)
{
    *out << edit.name;
}

class GitSyncFacadeLateEdit : public testing::TestWithParam<LateEditCase> { };

// The facade checks what the user saw against HEAD, the branch and the index read afresh; the merge reads the working
// tree under the index lock before git runs, refuses the change, and the file keeps what was written.
TEST_P(GitSyncFacadeLateEdit, PullFetchesThenRefusesTheMergeAndKeepsTheEdit)
{
    const SharedRemote remote;
    // Changes a file that already exists in "base". One late edit therefore touches the very file
    // the pull brings, and the other a path the pull has nothing to do with.
    remote.peerCommits(u"a.txt"_s, "theirs\n", u"theirs"_s);
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Pull);
    const QString before = remote.local.head();
    // Written after the request was planned on a clean tree, so the expected snapshot does not
    // mention it and the check before the fetch lets the pull proceed.
    remote.local.write(GetParam().file, GetParam().content);

    const GitWriteResult result = facadeOf()->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"Fetch completed, but the branch, index, working tree or remote changed. Review the refreshed state before "
        u"pulling again."_s);
    EXPECT_EQ(remote.local.head(), before);
    // Proves that the fetch half did happen: origin/main has reached the peer's commit although
    // HEAD has not moved.
    EXPECT_EQ(remote.tracking(), remote.remoteMain());
    EXPECT_FALSE(remote.hasMergeHead());
    EXPECT_EQ(remote.local.read(GetParam().file), GetParam().content);
    EXPECT_EQ(lockFiles(remote.local), QStringList());
}

// The untracked new.txt would not collide with the pull, yet it is refused like the edit of a.txt.
// The rule is that the working tree must still match the plan, not merely that git could merge.
INSTANTIATE_TEST_SUITE_P(Edits, GitSyncFacadeLateEdit,
    testing::Values(LateEditCase { .name = "TheFileThePullChanges", .file = u"a.txt"_s, .content = "mine\n" },
        LateEditCase { .name = "ANewFile", .file = u"new.txt"_s, .content = "new\n" }),
    CaseName());

// One request, and how many times it reads the working tree's status.
struct ReadCase {
    std::string name;
    SyncAction action;
    std::function<void(const SharedRemote&)> setup;
    // The expected number of git status runs during execute; the reads made while planning are not
    // counted.
    int statusReads;
};

void PrintTo(const ReadCase& read, std::ostream* out)
{
    *out << read.name;
}

class GitSyncFacadeReads : public testing::TestWithParam<ReadCase> { };

// A fetch and a push leave the working tree alone and do not read it; a pull reads it once, under the index lock
// before its merge. The remote's configuration is read once; the checks after it read only its settings again.
TEST_P(GitSyncFacadeReads, ReadTheWorkingTreeOnlyBeforeAMergeAndTheRemoteOnce)
{
    const SharedRemote remote;
    // Runs before the request is planned, so the commits it makes belong to the expected state and
    // are not taken for a later change.
    GetParam().setup(remote);
    const LoggingGit logging;
    const auto facade = facadeOf({}, processRunner(logging.executable()));
    const Domain::SyncRequest request = syncRequest(remote.local, GetParam().action);
    logging.clear();

    const GitWriteResult result = facade->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QStringList runs = logging.takeRuns();
    EXPECT_EQ(runs.filter(QRegularExpression(u"(^| )status "_s)).size(), GetParam().statusReads);
    // The two address filters do not overlap: "remote get-url --push --all" does not contain
    // "remote get-url --all". Each count of 1 thus stands for one kind of read, fetch addresses
    // here and push addresses below.
    EXPECT_EQ(runs.filter(u"remote get-url --all"_s).size(), 1);
    EXPECT_EQ(runs.filter(u"remote get-url --push --all"_s).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, GitSyncFacadeReads,
    testing::Values(ReadCase { .name = "Fetch",
                        .action = SyncAction::Fetch,
                        .setup = [](const SharedRemote& remote) { remote.peerCommits(u"b.txt"_s, "b\n", u"peer"_s); },
                        .statusReads = 0 },
        ReadCase { .name = "Push",
            .action = SyncAction::Push,
            .setup = [](const SharedRemote& remote) { remote.local.commitFile(u"c.txt"_s, "c\n", u"mine"_s); },
            .statusReads = 0 },
        ReadCase { .name = "PullAsAFastForward",
            .action = SyncAction::Pull,
            .setup = [](const SharedRemote& remote) { remote.peerCommits(u"b.txt"_s, "b\n", u"peer"_s); },
            .statusReads = 1 },
        ReadCase { .name = "PullWithAMergeCommit",
            .action = SyncAction::Pull,
            .setup =
                [](const SharedRemote& remote) {
                    // The two sides commit different files on top of "base". They diverge by one
                    // commit each, which rules out a fast-forward, but nothing conflicts, so the
                    // pull can end in a merge commit.
                    remote.peerCommits(u"b.txt"_s, "b\n", u"peer"_s);
                    remote.local.commitFile(u"c.txt"_s, "c\n", u"mine"_s);
                },
            .statusReads = 1 }),
    CaseName());

// Git's answer about a ref name is kept for the process: the two names a pull has git check are asked while the
// state the panel shows is read, so the pull after it asks git about no ref name.
TEST(GitSyncFacadeTest, ThePullFindsTheUpstreamNamesAnsweredByTheStateRead)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "b\n", u"peer"_s);
    const LoggingGit logging;
    const auto facade = facadeOf({}, processRunner(logging.executable()));
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Pull);
    logging.clear();

    // The returned state is of no interest here. The call is made because it has git check the
    // names through the same facade that then carries out the pull.
    facade->read(fullRead(remote.local), u"origin"_s, std::nullopt, {});
    // Taking the runs also has to empty the log, because the check after the pull expects no ref
    // name runs at all, not even these.
    const QStringList checked = logging.takeRuns().filter(u" check-ref-format "_s);
    // The pattern ends at the line's end, so a longer ref name that merely begins with
    // refs/heads/main is not counted.
    EXPECT_EQ(checked.filter(QRegularExpression(u" check-ref-format refs/heads/main$"_s)).size(), 1)
        << checked.join(u'\n').toStdString();
    EXPECT_EQ(checked.filter(QRegularExpression(u" check-ref-format refs/remotes/origin/main$"_s)).size(), 1)
        << checked.join(u'\n').toStdString();
    const GitWriteResult result = facade->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(logging.takeRuns().filter(u" check-ref-format "_s), QStringList());
    EXPECT_EQ(remote.local.head(), remote.remoteMain());
}

TEST(GitSyncFacadeTest, ReadsTheStateOfTheCurrentBranch)
{
    const SharedRemote remote;
    // Committed but not pushed, so main is one commit past origin/main. That gives ahead 1 and
    // behind 0.
    remote.local.commitFile(u"mine.txt"_s, "mine\n", u"mine"_s);

    const Domain::RepositorySyncState state = facadeOf()->read(fullRead(remote.local), u"origin"_s, std::nullopt, {});

    // Ends the test here if no branch was read, since the next line dereferences the optional.
    ASSERT_TRUE(state.branch.has_value());
    EXPECT_EQ(state.branch->sourceRef, u"refs/heads/main"_s);
    EXPECT_EQ(state.ahead, 1);
    EXPECT_EQ(state.behind, 0);
}

TEST(GitSyncFacadeTest, ATokenCancelledBeforeTheStartRunsNoGit)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "peer\n", u"peer"_s);
    const QString tracking = remote.tracking();
    const LoggingGit logging;
    const auto facade = facadeOf({}, processRunner(logging.executable()));
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch);
    Domain::CancellationSource source;
    // Cancelled after planning but before execute, so the token is already set when the facade
    // first looks at it.
    source.cancel();
    logging.clear();

    const GitWriteResult result = facade->execute(request, source.token());

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled);
    EXPECT_EQ(result.message,
        u"Synchronization canceled. Fetched references may already have changed; status is being refreshed."_s);
    EXPECT_EQ(result.details, QString());
    // Stricter than the refusal cases: here the log must be empty, not just free of transfer
    // commands.
    EXPECT_EQ(logging.takeRuns(), QStringList());
    EXPECT_EQ(remote.tracking(), tracking);
}

// A bare remote holding one commit on main, and a repository whose remote "origin" reaches it through the fake ssh.
struct SilentRemote {
    // The members are initialised before this body runs, so the bare repository and the fake ssh
    // already have their paths.
    SilentRemote()
    {
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        // Pushed straight to the path, before the ssh remote exists. It would otherwise go through
        // the silent ssh and hang, and because no remote name is used, it leaves no origin/main
        // behind.
        local.git({ u"push"_s, u"-q"_s, bare.root(), u"main"_s });
        // The host:path form makes git start ssh, and core.sshCommand then puts the fake program
        // in its place. No network or real host is involved.
        local.git({ u"remote"_s, u"add"_s, u"origin"_s, u"fake-host:"_s + bare.root() });
        local.git({ u"config"_s, u"core.sshCommand"_s, ssh.path() });
    }
    QString refs() const { return local.git({ u"for-each-ref"_s }).text(); }

    TestRepository bare = TestRepository::bare();
    TestRepository local;
    FakeSsh ssh { FakeSsh::Mode::silent };
};

// The sentence says the limit that applied, here the two seconds the facade was given.
TEST(GitSyncFacadeTest, AServerSilentPastTheTransferLimitEndsCancelledSayingThatLimit)
{
    const SilentRemote remote;
    const QString refs = remote.refs();
    // Short enough to wait out in a test. The value also has to reappear in the sentence, as "for
    // 2 seconds", so a message with a fixed number would fail.
    const auto facade = facadeOf(GitSyncServices { .transferLimit = std::chrono::seconds(2) });

    const GitWriteResult result = facade->execute(syncRequest(remote.local, SyncAction::Fetch), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled);
    EXPECT_EQ(result.message,
        u"The server sent nothing for 2 seconds, so Orvo stopped waiting. Check the connection or the sign-in, then "
        u"try again."_s);
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(lockFiles(remote.local), QStringList());
    EXPECT_EQ(remote.refs(), refs);
}

TEST(GitSyncFacadeTest, AUserCancelMidTransferEndsCancelledWithTheCanceledSentence)
{
    const SilentRemote remote;
    const QString refs = remote.refs();
    const auto facade = facadeOf();
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch);
    Domain::CancellationSource source;
    // The async policy is needed: a deferred call would start only at get(), and waitForStart
    // would wait for an ssh that nobody launches. The lambda borrows locals declared above the
    // future. On an early return the future is destroyed first and waits for the call, so those
    // references stay valid.
    auto running = std::async(std::launch::async, [&] { return facade->execute(request, source.token()); });
    // Cancelling before ssh runs would test the early exit instead of a transfer under way.
    const qint64 ssh = remote.ssh.waitForStart();
    ASSERT_GT(ssh, 0);
    // Looked up while ssh is still alive, as a process that has ended no longer has a group to ask
    // for. It is used afterwards to see that git and ssh are both gone.
    const qint64 group = processGroupOf(ssh);
    source.cancel();

    const GitWriteResult result = running.get();

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled);
    EXPECT_EQ(result.message,
        u"Synchronization canceled. Fetched references may already have changed; status is being refreshed."_s);
    EXPECT_TRUE(groupEnds(group));
    EXPECT_EQ(lockFiles(remote.local), QStringList());
    EXPECT_EQ(remote.refs(), refs);
    EXPECT_TRUE(readsBackWholeAfterTransfer(remote.local));
}

TEST(GitSyncFacadeTest, GitKilledWithSigkillMidFetchIsRejectedAndTheRepositoryReadsBackWhole)
{
    const SilentRemote remote;
    const QString refs = remote.refs();
    // Kept from before the fetch, to compare with the status after the kill.
    const QString status = remote.local.git({ u"status"_s, u"--porcelain=v2"_s }).text();
    const auto facade = facadeOf();
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch);
    auto running = std::async(std::launch::async, [&] { return facade->execute(request, {}); });
    const qint64 ssh = remote.ssh.waitForStart();
    ASSERT_GT(ssh, 0);
    const qint64 group = processGroupOf(ssh);
    // Guards the kill below. A group of 0 would make the call kill(0, SIGKILL), which hits the
    // test's own process group.
    ASSERT_GT(group, 0);
    // git and the ssh it started, all at once.
    ::kill(static_cast<pid_t>(-group), SIGKILL);

    const GitWriteResult result = running.get();

    // Nobody asked for a stop, so a git that dies by a signal counts as a failure and not as a
    // cancellation.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << result.toString().toStdString();
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_TRUE(groupEnds(group));
    EXPECT_EQ(lockFiles(remote.local), QStringList());
    EXPECT_EQ(remote.refs(), refs);
    EXPECT_EQ(remote.local.git({ u"status"_s, u"--porcelain=v2"_s }).text(), status);
    EXPECT_TRUE(readsBackWholeAfterTransfer(remote.local));
}

TEST(GitSyncFacadeTest, AMissingRepositoryOnTheHostIsMarkedForTheOfferToCreateIt)
{
    const QByteArray password = "facade-secret";
    const QTemporaryDir folder;
    const HttpsGitServer server(folder.path(), u"orvo"_s, password);
    const TestRepository local;
    local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    // Nothing creates missing.git in the served folder. The address carries valid credentials, so
    // the host's answer is about the repository and not about a failed sign-in.
    QUrl address(server.address(u"missing.git"_s));
    address.setUserName(u"orvo"_s);
    address.setPassword(QString::fromLatin1(password));
    local.git({ u"remote"_s, u"add"_s, u"origin"_s, address.toString() });
    const QString refs = local.git({ u"for-each-ref"_s }).text();

    const GitWriteResult result = facadeOf()->execute(syncRequest(local, SyncAction::Fetch), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"The host has no repository at this remote's address, or the account in use cannot see it. Check the "
        u"address and the account, then retry."_s);
    EXPECT_TRUE(result.missingRepository) << result.details.toStdString();
    // The password is part of the remote's address, which git's error output can quote. The
    // details are shown to the user, so it must not appear in them.
    EXPECT_FALSE(result.details.contains(QString::fromLatin1(password))) << result.details.toStdString();
    EXPECT_EQ(local.git({ u"for-each-ref"_s }).text(), refs);
}

TEST(GitSyncFacadeTest, AnLfsDownloadForACommitWithoutLfsFilesSucceedsSilently)
{
    const SharedRemote remote;
    const LoggingGit logging;
    const auto facade = facadeOf({}, processRunner(logging.executable()));
    // Sets the flag whatever the machine has installed. The silent success then comes from the
    // commit having no LFS files, not from a missing Git LFS, and the test does not depend on the
    // tool.
    const auto snapshot = std::make_shared<const Domain::RepositorySnapshot>(
        edited(fullRead(remote.local), [](Domain::RepositorySnapshot& copy) { copy.lfsInstalled = true; }));
    const Domain::LfsDownloadRequest request { .common = { .expected = snapshot },
        .remote = u"origin"_s,
        .commit = remote.local.head(),
        .notDownloaded = u"not downloaded"_s };
    logging.clear();

    const GitWriteResult result = facade->execute(request, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded);
    EXPECT_EQ(result.message, QString());
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(transferRuns(logging.takeRuns()), QStringList());
}

TEST(GitSyncFacadeTest, ASubmoduleUpdateWhereOnePathFailsIsRejectedWithGitsDetails)
{
    SubmoduleSetup setup;
    // By default git refuses the file transport when it clones a submodule, and the library is a
    // local path. The setting is passed for this one command and is not stored in the repository.
    setup.super.git({ u"-c"_s, u"protocol.file.allow=always"_s, u"submodule"_s, u"add"_s, u"--quiet"_s,
        setup.libraryRemote.root(), u"other"_s });
    setup.super.commitAll(u"second submodule"_s);
    setup.super.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"main"_s });
    const TestRepository clone = setup.freshClone();
    // The first submodule's address leads nowhere.
    clone.git({ u"config"_s, u"submodule.sub.url"_s, setup.libraryRemote.root() + u"-gone"_s });
    const auto snapshot = plannedOn(clone);
    // Both paths must be due for an update. If one were missing from the plan, the mixed outcome
    // below would prove nothing.
    ASSERT_EQ(snapshot->submodulesToUpdate, QStringList({ u"other"_s, u"sub"_s }));

    const GitWriteResult result
        = facadeOf()->execute(Domain::SubmoduleUpdateRequest { .common = { .expected = snapshot } }, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, u"Git could not update every submodule. Review the details below."_s);
    EXPECT_FALSE(result.details.isEmpty());
    // A failure of one path does not undo the other: the result is Rejected, yet "other" has its
    // files.
    EXPECT_EQ(clone.read(u"other/lib.txt"_s), "library\n");
    EXPECT_TRUE(readsBackWholeAfterTransfer(clone));
}

TEST(GitSyncFacadeTest, ASubmoduleUpdateOfEveryPathSucceeds)
{
    const SubmoduleSetup setup;
    const TestRepository clone = setup.freshClone();

    const GitWriteResult result
        = facadeOf()->execute(Domain::SubmoduleUpdateRequest { .common = { .expected = plannedOn(clone) } }, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Submodules are at the commits this branch records."_s);
    EXPECT_EQ(clone.read(u"sub/lib.txt"_s), "library\n");
}

TEST(GitSyncFacadeTest, ARemoteBranchDeletionReachesTheRemote)
{
    const RefRemote remote;
    // Makes sure that the branch is there to begin with, as the empty ref after the deletion would
    // otherwise prove nothing.
    ASSERT_FALSE(remote.remoteRef(u"refs/heads/feature"_s).isEmpty());
    const Domain::RemoteBranchDeleteRequest deletion {
        .common = { .expected = plannedOn(remote.local) },
        .remote = u"origin"_s,
        .name = u"feature"_s,
    };

    const GitWriteResult result = facadeOf()->execute(deletion, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(remote.remoteRef(u"refs/heads/feature"_s), QString());
    // The local tracking ref must go too, or the deleted branch would still be listed until a
    // pruning fetch.
    EXPECT_EQ(remote.localRef(u"refs/remotes/origin/feature"_s), QString());
    EXPECT_FALSE(remote.remoteRef(u"refs/heads/main"_s).isEmpty());
}

TEST(GitSyncFacadeTest, ARemoteTagPushReachesTheRemote)
{
    const RefRemote remote;
    // A lightweight tag, so refs/tags/v1 holds the commit id itself and can be compared with HEAD.
    // An annotated tag would have an object id of its own.
    remote.local.git({ u"tag"_s, u"v1"_s });
    const Domain::RemoteTagRequest tag {
        .common = { .expected = plannedOn(remote.local) },
        .remote = u"origin"_s,
        .name = u"v1"_s,
        .action = Domain::RemoteTagAction::Push,
    };

    const GitWriteResult result = facadeOf()->execute(tag, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(remote.remoteRef(u"refs/tags/v1"_s), remote.local.head());
}

TEST(GitSyncFacadeTest, APublishToATypedAddressReachesTheRemote)
{
    const TestRepository bare = TestRepository::bare();
    const TestRepository local;
    const QString commit = local.commitFile(u"a.txt"_s, "a\n", u"first"_s);

    const GitWriteResult result = facadeOf()->execute(publishRequest(local, addingRemote(bare.root(), true)), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    // Asked of the bare repository directly, so the check does not rest on what the local side
    // believes it sent.
    EXPECT_EQ(bare.git({ u"rev-parse"_s, u"refs/heads/main"_s }).text(), commit);
    // The repository started without any remote, so this entry shows that publishing also added
    // origin and made it the remote of main.
    EXPECT_EQ(local.git({ u"config"_s, u"branch.main.remote"_s }).text(), u"origin"_s);
}

} // namespace
} // namespace Orvo::Tests

/*
 * Runs real fetches and pulls on a local repository whose origin is a bare one that a peer also
 * pushes to, then checks the returned result against what git reports afterwards. Each test
 * arranges the repositories first, then takes the request, snapshot and remote configuration that
 * the operation receives, so those describe the state just before the run. Scripts in place of ssh
 * play a remote that fails, and a logging git records command lines where the exact invocation
 * matters. Refs, HEAD, MERGE_HEAD and lock files are read afresh, so a result that claims more
 * than happened fails the test.
 */
#include "Infrastructure/Git/Sync/FetchOperation.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Sync/FetchPullSupport.h"
#include "Support/CaseNames.h"
#include "Support/LoggingGit.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::SyncAction;

// Expected by the pull from an unreachable remote. The UnreachableRemote case of RefusedFetchTest
// spells out the same sentence itself, so a change of wording has to be made in both places.
const QString generalFailure = u"Git rejected the transfer or the connection failed. Check the remote, network, "
                               u"account permissions and organization approval; details are shown below."_s;

// Points origin of the repository at an SSH address whose SSH program only prints the line and fails, as a server
// that cannot be reached or that refuses the key would.
void failingSsh(const TestRepository& repository, const QTemporaryDir& folder, const QByteArray& line)
{
    // The line goes to stderr because git reads the transfer protocol from ssh's stdout, and 255
    // is the status ssh itself uses for its own errors. The line is wrapped in single quotes for
    // the shell, so it must not contain an apostrophe. The script lives in the caller's temporary
    // folder, which has to outlast the git run.
    const QString ssh = makeExecutable(folder.filePath(u"ssh"_s), "#!/bin/sh\necho '" + line + "' >&2\nexit 255\n");
    repository.git({ u"config"_s, u"core.sshCommand"_s, ssh });
    // The host:path form makes git choose its SSH transport. With the plain path of a local
    // remote, core.sshCommand would never be run.
    repository.git({ u"remote"_s, u"set-url"_s, u"origin"_s, u"nowhere.example:repo.git"_s });
}

TEST(FetchOperationTest, FetchesEveryMappingAtomicallyAndWritesNoFetchHead)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s);
    // The peer's commit is now both main and the new branch topic, so one fetch has an existing
    // tracking ref to move and another to create, and both must end at the same commit.
    remote.peer.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main:refs/heads/topic"_s });
    const auto progress = std::make_shared<RecordedWriteProgress>();
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Fetch, progress);
    LoggingGit git;

    const GitWriteResult result = fetchOperation(processRunner(git.executable()))
                                      .fetch(request, fullRead(remote.local), readRemote(remote.local), {}, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, u"Fetch completed. Local branch references are up to date for this fetch."_s);
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_FALSE(result.refusedCredentials);
    EXPECT_EQ(remote.tracking(), remote.remoteMain());
    EXPECT_EQ(remote.local.git({ u"rev-parse"_s, u"refs/remotes/origin/topic"_s }).text(), remote.remoteMain());
    EXPECT_FALSE(remote.hasFetchHead());
    EXPECT_EQ(lockFiles(remote.local), QStringList());
    // Stops the test here when nothing was reported, since first() must not be called on an empty
    // list.
    ASSERT_FALSE(progress->texts().isEmpty());
    EXPECT_EQ(progress->texts().first(), u"Fetching branch references…"_s);

    // The spaces around the word pick out runs of the fetch subcommand. Exactly one is expected:
    // --atomic covers the refs of a single run, so mappings split over two fetches could end half
    // applied.
    const QStringList fetches = git.takeRuns().filter(u" fetch "_s);
    ASSERT_EQ(fetches.size(), 1);
    // Only the end of the line is compared, which leaves global options before the subcommand
    // free. The empty --refmap= makes git ignore the configured mappings when it updates tracking
    // refs, so the refspecs after the remote's name alone decide what is written.
    EXPECT_TRUE(fetches.first().endsWith(u" fetch --atomic --no-write-fetch-head --no-auto-gc --progress --refmap= -- "
                                         u"origin +refs/heads/*:refs/remotes/origin/*"_s))
        << fetches.first().toStdString();
}

TEST(FetchOperationTest, ARewrittenRemoteBranchIsForcedIntoItsTrackingRef)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "b\n", u"pushed, then dropped"_s);
    // Gives the tracking ref the commit that is about to be dropped. Without this fetch the ref
    // would still be at the shared start, and the later update would be an ordinary fast-forward
    // that proves nothing about forcing.
    remote.local.git({ u"fetch"_s, u"-q"_s });
    remote.peer.git({ u"reset"_s, u"-q"_s, u"--hard"_s, u"HEAD~1"_s });
    // The replacement grows from the parent of the dropped commit, so neither contains the other.
    // That is why the push below needs -f, and why the tracking ref can only follow through a
    // refspec that starts with +.
    remote.peer.commitFile(u"c.txt"_s, "c\n", u"replacement"_s);
    remote.peer.git({ u"push"_s, u"-q"_s, u"-f"_s, u"origin"_s, u"main"_s });

    const GitWriteResult result = fetchOperation().fetch(
        syncRequest(remote.local, SyncAction::Fetch), fullRead(remote.local), readRemote(remote.local), {}, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(remote.tracking(), remote.remoteMain());
}

TEST(FetchOperationTest, ExtraRefspecsFollowTheMappings)
{
    const SharedRemote remote;
    LoggingGit git;
    const GitWriteResult result = fetchOperation(processRunner(git.executable()))
                                      .fetch(syncRequest(remote.local, SyncAction::Fetch), fullRead(remote.local),
                                          readRemote(remote.local), { u"refs/heads/main"_s }, {});
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QStringList fetches = git.takeRuns().filter(u" fetch "_s);
    ASSERT_EQ(fetches.size(), 1);
    // The extra refspec names no destination, so git would normally record it in FETCH_HEAD. It
    // has to come after the mappings, and the check below shows that it brings no FETCH_HEAD with
    // it.
    EXPECT_TRUE(fetches.first().endsWith(u" -- origin +refs/heads/*:refs/remotes/origin/* refs/heads/main"_s))
        << fetches.first().toStdString();
    EXPECT_FALSE(remote.hasFetchHead());
}

struct RefusedFetchCase {
    const char* name;
    // Printed by the script in place of ssh and looked for again, word for word, in the result's
    // details.
    QByteArray sshSays;
    QString message;
    bool refusedCredentials;
};

void PrintTo(const RefusedFetchCase& value, std::ostream* out)
{
    *out << value.name;
}

class RefusedFetchTest : public ::testing::TestWithParam<RefusedFetchCase> { };

TEST_P(RefusedFetchTest, IsRejectedWithTheTransferSentenceAndNothingWritten)
{
    const SharedRemote remote;
    const QTemporaryDir folder;
    failingSsh(remote.local, folder, GetParam().sshSays);
    // Covers the refs as a whole, so a tracking ref that was moved, added or removed by the failed
    // fetch would show up in the comparison below.
    const QString before = remote.refs();

    const GitWriteResult result = fetchOperation().fetch(
        syncRequest(remote.local, SyncAction::Fetch), fullRead(remote.local), readRemote(remote.local), {}, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, GetParam().message);
    EXPECT_TRUE(result.details.contains(QString::fromUtf8(GetParam().sshSays))) << result.details.toStdString();
    EXPECT_EQ(result.refusedCredentials, GetParam().refusedCredentials);
    EXPECT_EQ(remote.refs(), before);
    EXPECT_FALSE(remote.hasFetchHead());
}

// Both scripts exit with 255, so the printed line is the only thing that can tell a refused key
// from an unreachable host. Only the refused key may set refusedCredentials.
INSTANTIATE_TEST_SUITE_P(Cases, RefusedFetchTest,
    ::testing::Values(
        RefusedFetchCase { "UnreachableRemote", "ssh: connect to host nowhere.example port 22: Connection refused",
            u"Git rejected the transfer or the connection failed. Check the remote, network, account permissions "
            u"and organization approval; details are shown below."_s,
            false },
        RefusedFetchCase { "KeyRefused", "git@nowhere.example: Permission denied (publickey).",
            u"Git authentication failed. Check the selected account in Settings, its repository permissions, or "
            u"your existing SSH agent and Git credentials, then retry."_s,
            true }),
    CaseName());

// How a pull leaves HEAD.
enum class Head {
    // HEAD is where it was, with no merge in progress.
    Unchanged,
    // HEAD is the remote's main.
    FastForwarded,
    // HEAD is a merge commit of the old head and the remote's main.
    Merged,
    // HEAD is where it was, with MERGE_HEAD at the remote's main.
    Pending,
};

// One starting situation and the end it must lead to. The setup runs before the old head is read,
// so commits it makes on the local branch count as part of the starting state.
struct PullCase {
    const char* name;
    std::function<void(const SharedRemote&)> setup;
    GitWriteOutcome outcome;
    QString message;
    // Selects which checks on HEAD and MERGE_HEAD the test makes after the pull.
    Head head;
    // Git's output is carried as details.
    bool details = false;
};

void PrintTo(const PullCase& value, std::ostream* out)
{
    *out << value.name;
}

class PullTest : public ::testing::TestWithParam<PullCase> { };

TEST_P(PullTest, EndsAsAFreshReadProves)
{
    const PullCase& expected = GetParam();
    const SharedRemote remote;
    expected.setup(remote);
    const QString before = remote.local.head();
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Pull);

    const GitWriteResult result = fetchOperation().pull(request, fullRead(remote.local), readRemote(remote.local), {});

    EXPECT_EQ(result.outcome, expected.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, expected.message);
    // Checked in both directions: a case that leaves details at its default of false also asserts
    // that the result carries none.
    EXPECT_EQ(!result.details.isEmpty(), expected.details) << result.details.toStdString();
    EXPECT_EQ(remote.local.git({ u"symbolic-ref"_s, u"HEAD"_s }).text(), u"refs/heads/main"_s);
    const QString head = remote.local.head();
    // Unchanged compares with the old head alone and never asks for the remote's main, which no
    // longer exists in the case where the upstream was deleted.
    switch (expected.head) {
    case Head::Unchanged:
        EXPECT_EQ(head, before);
        EXPECT_FALSE(remote.hasMergeHead());
        break;
    case Head::FastForwarded:
        EXPECT_EQ(head, remote.remoteMain());
        EXPECT_FALSE(remote.hasMergeHead());
        break;
    case Head::Merged:
        // %P lists the parents in order, so this also proves that the local head is the first
        // parent and the remote's main the second. Swapped parents would fail even with the same
        // tree.
        EXPECT_EQ(remote.local.git({ u"show"_s, u"-s"_s, u"--format=%P%n%s"_s, u"HEAD"_s }).text(),
            before + u' ' + remote.remoteMain() + u"\nMerge remote-tracking branch 'origin/main' into main"_s);
        EXPECT_EQ(result.commitId, std::optional<QString>(head));
        EXPECT_FALSE(remote.hasMergeHead());
        // An empty status means that index and working tree match the new commit, so the merge was
        // checked out and not just recorded.
        EXPECT_TRUE(remote.local.git({ u"status"_s, u"--porcelain"_s }).text().isEmpty());
        break;
    case Head::Pending:
        EXPECT_EQ(head, before);
        // Ends the test early if no merge is pending, because MERGE_HEAD could not be resolved in
        // the next line.
        ASSERT_TRUE(remote.hasMergeHead());
        EXPECT_EQ(remote.local.git({ u"rev-parse"_s, u"MERGE_HEAD"_s }).text(), remote.remoteMain());
        break;
    }
    EXPECT_FALSE(remote.hasFetchHead());
    EXPECT_EQ(lockFiles(remote.local), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Cases, PullTest,
    ::testing::Values(
        PullCase { .name = "BehindOnly",
            .setup = [](const SharedRemote& remote) { remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s); },
            .outcome = GitWriteOutcome::Succeeded,
            .message = u"Pull completed as a fast-forward. No merge commit was created."_s,
            .head = Head::FastForwarded },
        PullCase { .name = "Diverged",
            .setup =
                [](const SharedRemote& remote) {
                    // The two sides add different files, so the histories diverge but merge
                    // without a conflict.
                    remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s);
                    remote.local.commitFile(u"c.txt"_s, "c\n", u"mine"_s);
                },
            .outcome = GitWriteOutcome::Succeeded,
            .message = u"Pull completed with a merge commit. Both parents and the staged tree were verified."_s,
            .head = Head::Merged },
        PullCase { .name = "Conflicting",
            .setup =
                [](const SharedRemote& remote) {
                    // Both sides give a.txt different content, which git cannot merge by itself.
                    remote.peerCommits(u"a.txt"_s, "theirs\n", u"theirs"_s);
                    remote.local.commitFile(u"a.txt"_s, "mine\n", u"mine"_s);
                },
            .outcome = GitWriteOutcome::NeedsResolution,
            .message = u"Pull left a merge in progress. Resolve and stage conflicts, then finish the merge; if no "
                       u"conflicts remain, review the hook or signing output and retry Finish merge."_s,
            .head = Head::Pending,
            .details = true },
        PullCase { .name = "AlreadyContainsTheUpstream",
            .setup = [](const SharedRemote& remote) { remote.local.commitFile(u"c.txt"_s, "c\n", u"mine"_s); },
            .outcome = GitWriteOutcome::Succeeded,
            .message = u"Fetch completed. Your branch already contains the upstream commits."_s,
            .head = Head::Unchanged },
        PullCase { .name = "UpstreamDeletedOnTheRemote",
            .setup =
                [](const SharedRemote& remote) {
                    remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s);
                    // The remote keeps another branch with the peer's commit, so it still has
                    // something to offer and only the missing main can be the reason for the
                    // refusal.
                    remote.peer.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main:refs/heads/other"_s });
                    remote.bare.git({ u"update-ref"_s, u"-d"_s, u"refs/heads/main"_s });
                },
            .outcome = GitWriteOutcome::Rejected,
            .message = u"The upstream branch is no longer on the remote. Nothing was fetched or merged; choose "
                       u"another upstream branch, or push to create it there again."_s,
            .head = Head::Unchanged,
            .details = true },
        PullCase { .name = "UpstreamForcePushedWhileAhead",
            .setup =
                [](const SharedRemote& remote) {
                    // After this setup local holds start, b.txt, c.txt while the remote's main
                    // holds start, replacement. The push in between matters: it makes b.txt a
                    // commit the upstream once had and then dropped, which sets this case apart
                    // from a plain divergence.
                    remote.local.commitFile(u"b.txt"_s, "b\n", u"pushed, then dropped"_s);
                    remote.local.git({ u"push"_s, u"-q"_s });
                    // An empty commit changes no file, so merging it would raise no conflict and a
                    // conflict cannot be what stops the pull.
                    remote.peer.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"replacement"_s });
                    remote.peer.git({ u"push"_s, u"-q"_s, u"-f"_s, u"origin"_s, u"main"_s });
                    remote.local.commitFile(u"c.txt"_s, "c\n", u"mine"_s);
                },
            .outcome = GitWriteOutcome::Rejected,
            .message = u"Fetch completed, but the upstream was rewritten by a force push and this branch still "
                       u"holds commits it dropped, so a pull would merge them back in. Nothing was merged: reset "
                       u"the branch to the upstream, or rebase your own commits onto it."_s,
            .head = Head::Unchanged }),
    CaseName());

// Declared with TEST, so it and the tests below run without a PullCase, apart from the
// parameterized ones that are registered under the Cases prefix.
TEST(PullTest, AnUnreachableRemoteMergesNothing)
{
    const SharedRemote remote;
    // Leaves a commit on the remote that the pull would bring in if it got through, so an
    // unchanged head and unchanged refs mean something.
    remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s);
    const QTemporaryDir folder;
    failingSsh(remote.local, folder, "ssh: connect to host nowhere.example port 22: Connection timed out");
    const QString before = remote.local.head();
    const QString refs = remote.refs();

    const GitWriteResult result = fetchOperation().pull(
        syncRequest(remote.local, SyncAction::Pull), fullRead(remote.local), readRemote(remote.local), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message, generalFailure);
    EXPECT_EQ(remote.local.head(), before);
    EXPECT_EQ(remote.refs(), refs);
    EXPECT_FALSE(remote.hasMergeHead());
}

// A pull that can only fast-forward, with ignored files of the user's where the incoming commit adds files (one where
// it needs a folder): refused with their list before git merges anything. The fast-forward writes the incoming tree,
// so git is not asked to merge the trees to find what the merge adds.
TEST(PullTest, AFastForwardOverIgnoredFilesIsRefusedAndNamesThem)
{
    const SharedRemote remote;
    // The pattern build matches a file as well as a folder of that name, and log* matches the logs
    // folder, so both local files below are ignored and git status stays silent about them.
    remote.local.commitFile(u".gitignore"_s, "build\nlog*\n", u"ignore"_s);
    remote.local.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
    // Local and peer now share the commit with the ignore rules. The peer's next commit therefore
    // leaves local only behind, which keeps the pull a fast-forward.
    remote.peer.git({ u"pull"_s, u"-q"_s, u"--ff-only"_s, u"origin"_s, u"main"_s });
    remote.peer.write(u"build/out.txt"_s, "out\n");
    remote.peer.write(u"logs/today.txt"_s, "today\n");
    // The ignore rules just pulled cover both paths, so a plain add would refuse them.
    remote.peer.git({ u"add"_s, u"--force"_s, u"build/out.txt"_s, u"logs/today.txt"_s });
    remote.peer.git({ u"commit"_s, u"--quiet"_s, u"-m"_s, u"files under ignored names"_s });
    remote.peer.git({ u"push"_s, u"-q"_s, u"origin"_s, u"main"_s });
    // A file stands where the incoming build/out.txt needs a folder, so the refusal must name
    // build, the user's file. In logs the paths are the same and the full path is named.
    remote.local.write(u"build"_s, "ignored build output\n");
    remote.local.write(u"logs/today.txt"_s, "ignored log\n");
    const QString before = remote.local.head();
    const LoggingGit git;

    const GitWriteResult result
        = fetchOperation(processRunner(git.executable()))
              .pull(syncRequest(remote.local, SyncAction::Pull), fullRead(remote.local), readRemote(remote.local), {});

    EXPECT_EQ(result,
        GitWriteResult::rejected(u"The merge would overwrite ignored files in the working tree, so nothing was merged. "
                                 u"Move the files listed below out of the way and try again."_s,
            u"build\nlogs/today.txt"_s))
        << result.toString().toStdString();
    EXPECT_EQ(remote.local.head(), before);
    // The local contents differ from the incoming ones, so a file that was overwritten would be
    // noticed here.
    EXPECT_EQ(remote.local.read(u"build"_s), "ignored build output\n");
    EXPECT_EQ(remote.local.read(u"logs/today.txt"_s), "ignored log\n");
    const QStringList runs = git.takeRuns();
    // The spaces keep the two filters apart: a merge-tree run does not match the second one.
    EXPECT_EQ(runs.filter(u" merge-tree "_s), QStringList());
    EXPECT_EQ(runs.filter(u" merge "_s), QStringList());
}

TEST(PullTest, ARemoteChangedDuringThePullIsNotMerged)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s);
    // Request, snapshot and configuration are read before the address changes, so the pull starts
    // from a state that is already out of date.
    const Domain::SyncRequest request = syncRequest(remote.local, SyncAction::Pull);
    const auto snapshot = fullRead(remote.local);
    const auto configuration = readRemote(remote.local);
    const QString before = remote.local.head();
    // Another program gives the remote another push address while the pull runs.
    const TestRepository elsewhere = TestRepository::bare();
    // Only the push address changes. The fetch still reaches the old remote and succeeds, so the
    // refusal has to come from comparing the configuration before the merge.
    remote.local.git({ u"remote"_s, u"set-url"_s, u"--push"_s, u"origin"_s, elsewhere.root() });

    const GitWriteResult result = fetchOperation().pull(request, snapshot, configuration, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        u"Fetch completed, but the branch, index, working tree or remote changed. Review the refreshed state before "
        u"pulling again."_s);
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_EQ(remote.local.head(), before);
    EXPECT_FALSE(remote.hasMergeHead());
}

TEST(PullTest, ReportsFetchingThenMergingAndRunsNoGitLfsWithoutIt)
{
    const SharedRemote remote;
    remote.peerCommits(u"b.txt"_s, "b\n", u"theirs"_s);
    const auto progress = std::make_shared<RecordedWriteProgress>();
    LoggingGit git;

    const GitWriteResult result = fetchOperation(processRunner(git.executable()))
                                      .pull(syncRequest(remote.local, SyncAction::Pull, progress),
                                          fullRead(remote.local), readRemote(remote.local), {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QStringList texts = progress->texts();
    const qsizetype fetching = texts.indexOf(u"Fetching branch references…"_s);
    const qsizetype merging = texts.indexOf(u"Merging the fetched branch…"_s);
    // indexOf gives -1 for a text that was never reported. This line catches a missing fetch text,
    // and the next one then catches a missing merge text as well as a wrong order.
    EXPECT_GE(fetching, 0);
    EXPECT_GT(merging, fetching);
    EXPECT_EQ(git.count(u" lfs "_s), 0);
}

} // namespace
} // namespace Orvo::Tests

/*
 * Runs SyncStateReader and BranchHistory on real repositories and compares what they report with
 * what git itself answers. The Remote fixture builds a local repository and its bare remote, a
 * case then changes the two, and a snapshot from fullRead goes into a newly built reader. The
 * moment of that snapshot matters: most tests take it after the change, while the moved-tip test
 * takes it before. Some tests swap the git executable, either to log the processes the reader
 * starts or to print malformed output. Those swaps are made once the repository is set up, so the
 * log holds runs of the code under test.
 */
#include "Infrastructure/Git/Sync/SyncStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Sync/BranchHistory.h"
#include "Infrastructure/Git/Sync/SyncTestSupport.h"
#include "Support/CaseNames.h"
#include "Support/LoggingGit.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace Orvo::Tests {
namespace {

using Infrastructure::BranchHistory;
using Infrastructure::SyncStateReader;

// The executable is the point where a test steps in: a logging or scripted git passed here sees
// the runs made through this runner, while the fixture's own git calls go elsewhere.
Infrastructure::PresetGitRunner localRunner(
    std::shared_ptr<Infrastructure::GitExecutable> executable = std::make_shared<Infrastructure::GitExecutable>())
{
    return Infrastructure::PresetGitRunner(
        processRunner(std::move(executable)), Infrastructure::LocalGitPreset::fsmonitorOff());
}

// Only the first runner gets the given executable. The configuration reader and the ref name
// validator are built without it, so a scripted git answers just the runs the reader makes through
// its local runner. Without an account store the state carries no accounts.
SyncStateReader stateReader(std::shared_ptr<const Infrastructure::RemoteAccountStore> accounts = nullptr,
    std::shared_ptr<Infrastructure::GitExecutable> executable = std::make_shared<Infrastructure::GitExecutable>())
{
    return SyncStateReader(localRunner(std::move(executable)), configurationReader(),
        Infrastructure::GitRefNameValidator(processRunner()), std::move(accounts));
}

// A local repository whose remote "origin" is a real bare repository; nothing committed yet.
struct Remote {
    // Declared before the local repository; both exist by the time the constructor body links
    // them.
    TestRepository bare = TestRepository::bare();
    TestRepository local;

    // Adds the address and fetches nothing, so a test that stops here has no remote-tracking ref,
    // no upstream and no commit.
    Remote() { local.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() }); }

    // One commit on main, pushed with main tracking origin/main.
    void pushed() const
    {
        // The commit has to come first, because an unborn main cannot be pushed. The push with -u
        // then records branch.main.remote and branch.main.merge and also creates
        // refs/remotes/origin/main, so no fetch is needed afterwards.
        local.commitFile(u"a.txt"_s, "a\n", u"first"_s);
        local.git({ u"push"_s, u"-q"_s, u"-u"_s, u"origin"_s, u"main"_s });
    }

    // Puts a commit on the remote's main that the local branch does not have, and fetches it.
    QString remoteCommit(const QString& message) const
    {
        // commit-tree writes a commit object without touching HEAD, the index or the working tree,
        // so the local branch stays where it is. It reuses the tree of the tracked tip and takes
        // that tip as its parent, which requires pushed() to have run. Called twice, the second
        // commit sits on top of the first.
        const QString commit = local
                                   .git({ u"commit-tree"_s, u"refs/remotes/origin/main^{tree}"_s, u"-p"_s,
                                       u"refs/remotes/origin/main"_s, u"-m"_s, message })
                                   .text();
        // The new commit descends from the remote's main, so this is a fast-forward that needs no
        // force. Git moves refs/remotes/origin/main along with a successful push, which is how the
        // commit becomes known locally.
        local.git({ u"push"_s, u"-q"_s, u"origin"_s, commit + u":refs/heads/main"_s });
        return commit;
    }

    // Resolved anew at each call, so after a setup that moves the ref it gives the new tip. The
    // tests ask for it only where the ref is expected to exist.
    QString trackingHead() const { return local.git({ u"rev-parse"_s, u"refs/remotes/origin/main"_s }).text(); }
};

// One arrangement of the two repositories and the state expected for it. Members a case leaves out
// keep their defaults, so an omitted count expects no count and an omitted chosen branch expects
// none.
struct StateCase {
    const char* name;
    std::function<void(const Remote&)> setup;
    // The upstream the user chose.
    std::optional<QString> upstream;
    // The listed branches as shown, a new one followed by " (new)".
    QStringList branches;
    // The chosen branch's source ref, followed by " (new)" when it is new.
    std::optional<QString> chosen;
    // Unset is not the same as 0: 0 means the branch was compared and is level, unset means there
    // was nothing to compare.
    std::optional<int> ahead;
    std::optional<int> behind;
    QString message;
    // Only a flag, because the commit id is not known until the test runs; the test asks git for
    // it then.
    bool trackingHead = false;
    // True when the commits the branch is behind by are its own earlier ones, as after an amend,
    // and false for a plain divergence with someone else's work.
    bool rewritten = false;
};

// GoogleTest finds this overload through the namespace of the type, so it has to stay beside it.
// Failures then print the case name in place of the raw bytes of the struct.
void PrintTo(const StateCase& value, std::ostream* out)
{
    *out << value.name;
}

// The name comes in separately because the same mark is put on two forms of it: the display name
// in the listing, such as "topic (new)", and the source ref of the chosen branch, such as
// "refs/heads/topic (new)".
QString shown(const Domain::SyncBranch& branch, const QString& name)
{
    return branch.isNew ? name + u" (new)"_s : name;
}

class SyncStateTest : public ::testing::TestWithParam<StateCase> { };

TEST_P(SyncStateTest, ReadsTheStateOfTheCurrentBranch)
{
    const StateCase& expected = GetParam();
    const Remote remote;
    // Has to run before fullRead below, since the snapshot describes the repository at the moment
    // it is read.
    expected.setup(remote);

    const Domain::RepositorySyncState state
        = stateReader().readState(fullRead(remote.local), u"origin"_s, expected.upstream, {});

    // Compared as one list, so the order counts as well as the names: a branch that would be new
    // is expected ahead of those the remote has.
    QStringList branches;
    for (const Domain::SyncBranch& branch : state.branches)
        branches.append(shown(branch, branch.display()));
    EXPECT_EQ(branches, expected.branches);
    EXPECT_EQ(state.branch ? std::optional<QString>(shown(*state.branch, state.branch->sourceRef)) : std::nullopt,
        expected.chosen);
    EXPECT_EQ(state.ahead, expected.ahead);
    EXPECT_EQ(state.behind, expected.behind);
    EXPECT_EQ(state.message, expected.message);
    // The conditional keeps git from being asked for the tracking ref in the cases where it does
    // not exist.
    EXPECT_EQ(state.trackingHead,
        expected.trackingHead ? std::optional<QString>(remote.trackingHead()) : std::optional<QString>());
    EXPECT_EQ(state.rewritten, expected.rewritten);
    EXPECT_EQ(state.remote.name, u"origin"_s);
    // No account store was given to the reader, so the choice has to be absent, not merely empty.
    EXPECT_FALSE(state.accounts.has_value());
}

// The cases run from a tracked branch in step with its remote to a repository with no commit at
// all. The last one has an empty setup: HEAD already names main although nothing was committed, so
// main is offered as new.
INSTANTIATE_TEST_SUITE_P(Cases, SyncStateTest,
    ::testing::Values(StateCase { .name = "InStepWithTheUpstream",
                          .setup = [](const Remote& remote) { remote.pushed(); },
                          .branches = { u"main"_s },
                          .chosen = u"refs/heads/main"_s,
                          .ahead = 0,
                          .behind = 0,
                          .message = u"Ahead/behind compares your branch with its local fetched reference."_s,
                          .trackingHead = true },
        StateCase { .name = "RemoteHeadIsNotABranch",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    // Creates refs/remotes/origin/HEAD, a symbolic ref lying among the tracking
                    // refs. The listing must still hold main alone.
                    remote.local.git({ u"remote"_s, u"set-head"_s, u"origin"_s, u"main"_s });
                },
            .branches = { u"main"_s },
            .chosen = u"refs/heads/main"_s,
            .ahead = 0,
            .behind = 0,
            .message = u"Ahead/behind compares your branch with its local fetched reference."_s,
            .trackingHead = true },
        StateCase { .name = "AheadAndBehindByIndependentCommits",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    // From here the histories part: one commit on the remote's side and two on the
                    // local side give 2 ahead and 1 behind. The commit behind was never the tip of
                    // the local branch, so the state is not marked as rewritten.
                    remote.remoteCommit(u"theirs"_s);
                    remote.local.commitFile(u"b.txt"_s, "b\n", u"mine"_s);
                    remote.local.commitFile(u"c.txt"_s, "c\n", u"mine again"_s);
                },
            .branches = { u"main"_s },
            .chosen = u"refs/heads/main"_s,
            .ahead = 2,
            .behind = 1,
            .message = u"Ahead/behind compares your branch with its local fetched reference."_s,
            .trackingHead = true },
        StateCase { .name = "AmendedAfterPush",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s);
                    // The second commit must reach the remote before it is amended; otherwise the
                    // amend would replace a commit the remote never had, and the branch would be 1
                    // ahead and 0 behind.
                    remote.local.git({ u"push"_s, u"-q"_s });
                    // The amended commit is the 1 ahead and the pushed one it replaced is the 1
                    // behind. That makes both sides differ as in the case above, but here the
                    // commit behind is the branch's own former tip, so rewritten is true.
                    remote.local.git({ u"commit"_s, u"-q"_s, u"--amend"_s, u"-m"_s, u"second, amended"_s });
                },
            .branches = { u"main"_s },
            .chosen = u"refs/heads/main"_s,
            .ahead = 1,
            .behind = 1,
            .message = u"Ahead/behind compares your branch with its local fetched reference."_s,
            .trackingHead = true,
            .rewritten = true },
        StateCase { .name = "UpstreamGoneFromTheRemote",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    // Deletes the branch in the bare repository directly, so the local side learns
                    // of it only through the pruning fetch that follows. That fetch removes the
                    // tracking ref but leaves branch.main.merge, which is why main is still listed
                    // and chosen, not as new, while the counts are unset.
                    remote.bare.git({ u"update-ref"_s, u"-d"_s, u"refs/heads/main"_s });
                    remote.local.git({ u"fetch"_s, u"-q"_s, u"--prune"_s, u"origin"_s });
                },
            .branches = { u"main"_s },
            .chosen = u"refs/heads/main"_s,
            .message = u"Upstream is not available locally. Fetch to compare commits."_s },
        StateCase { .name = "ConfiguredUpstreamNeverFetched",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    remote.local.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"topic"_s });
                    remote.local.git({ u"config"_s, u"branch.topic.remote"_s, u"origin"_s });
                    // Names a branch that exists neither on the remote nor as a tracking ref. It
                    // is listed from the configuration alone, which gives three entries: topic as
                    // new, main from its tracking ref and release from this line.
                    remote.local.git({ u"config"_s, u"branch.topic.merge"_s, u"refs/heads/release"_s });
                },
            .branches = { u"topic (new)"_s, u"main"_s, u"release"_s },
            .chosen = u"refs/heads/release"_s,
            .message = u"Upstream is not available locally. Fetch to compare commits."_s },
        StateCase { .name = "CurrentBranchNotOnTheRemote",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    // The new branch starts from the local main and gets no upstream by default,
                    // so the reader proposes a branch of the same name on origin. With no tip to
                    // compare with, the commit below is not counted.
                    remote.local.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"topic"_s });
                    remote.local.commitFile(u"b.txt"_s, "b\n", u"topic work"_s);
                },
            .branches = { u"topic (new)"_s, u"main"_s },
            .chosen = u"refs/heads/topic (new)"_s,
            .message = u"topic is not on origin yet. Push creates it and sets it as the upstream."_s },
        StateCase { .name = "UpstreamChosenByTheUser",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    remote.local.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"topic"_s });
                    // The same repository as in the case before, but with main chosen explicitly:
                    // the choice wins over the proposed new topic, and this one commit makes the
                    // branch 1 ahead and 0 behind.
                    remote.local.commitFile(u"b.txt"_s, "b\n", u"topic work"_s);
                },
            .upstream = u"refs/heads/main"_s,
            .branches = { u"topic (new)"_s, u"main"_s },
            .chosen = u"refs/heads/main"_s,
            .ahead = 1,
            .behind = 0,
            .message = u"Ahead/behind compares your branch with its local fetched reference."_s,
            .trackingHead = true },
        StateCase { .name = "DetachedHead",
            .setup =
                [](const Remote& remote) {
                    remote.pushed();
                    // Without a current branch there is no name to propose and no configured
                    // upstream to follow, so main is listed, nothing is chosen and no counts are
                    // given, although the tracking ref exists.
                    remote.local.git({ u"checkout"_s, u"-q"_s, u"--detach"_s });
                },
            .branches = { u"main"_s },
            .message = u"Choose an upstream branch. Fetch first if it is not listed."_s },
        StateCase { .name = "UnbornBranchAndEmptyRemote",
            .setup = [](const Remote&) {},
            .branches = { u"main (new)"_s },
            .chosen = u"refs/heads/main (new)"_s,
            .message = u"main is not on origin yet. Push creates it and sets it as the upstream."_s }),
    CaseName());

TEST(SyncStateReaderTest, ARemoteTheRepositoryLacksIsRefused)
{
    const Remote remote;
    remote.pushed();
    try {
        // Only origin is configured here. A try block is used because the test checks the wording
        // as well as the type of the exception.
        stateReader().readState(fullRead(remote.local), u"upstream"_s, std::nullopt, {});
        FAIL() << "no failure";
    } catch (const Domain::ArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "Choose an existing remote.");
    }
}

TEST(SyncStateReaderTest, ShowsFiveThousandBranchesAndTheChosenOneOfSixThousand)
{
    const Remote remote;
    remote.pushed();
    QByteArray commands;
    // The numbers are padded to four digits so that the order by name equals the order by number:
    // b0999 comes before b1000. The loop ends at b5999.
    for (int index = 0; index < 6000; ++index)
        commands += "create refs/remotes/origin/b" + QByteArray::number(index).rightJustified(4, '0') + " HEAD\n";
    // One process creates all the refs from its standard input; a git run for each would start
    // 6000 processes.
    remote.local.git({ u"update-ref"_s, u"--stdin"_s }, commands);
    remote.local.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"work"_s });
    remote.local.git({ u"config"_s, u"branch.work.remote"_s, u"origin"_s });
    // The upstream lies beyond the first 5,000 names on purpose, so it can appear in the result
    // only if the reader adds the chosen branch after cutting the list.
    remote.local.git({ u"config"_s, u"branch.work.merge"_s, u"refs/heads/b5999"_s });

    const Domain::RepositorySyncState state
        = stateReader().readState(fullRead(remote.local), u"origin"_s, std::nullopt, {});

    // 5,000 branches in name order, b0000 to b4999, plus the chosen b5999. An assertion that ends
    // the test is needed here, since the index 4999 below would be out of range in a shorter list.
    ASSERT_EQ(state.branches.size(), 5001);
    EXPECT_EQ(state.branches.first().display(), u"b0000"_s);
    EXPECT_EQ(state.branches[4999].display(), u"b4999"_s);
    EXPECT_EQ(state.branches.last().display(), u"b5999"_s);
    ASSERT_TRUE(state.branch.has_value());
    EXPECT_EQ(state.branch->sourceRef, u"refs/heads/b5999"_s);
    EXPECT_FALSE(state.branch->isNew);
    // The note about the limit takes the place of the usual one about ahead and behind.
    EXPECT_EQ(state.message, u"More than 5,000 upstream branches. Narrow the remote fetch configuration in Git."_s);
}

TEST(SyncStateReaderTest, CarriesTheAccountChoiceOnlyWithAnAccountStore)
{
    const Remote remote;
    remote.pushed();
    // The store's account source returns an empty list, yet a choice is still expected: with no
    // account known, the selected id is "external".
    const auto store = std::make_shared<const Infrastructure::RemoteAccountStore>(
        plainRunner(), [](const Domain::CancellationToken&) { return QList<Domain::AccountInfo>(); });

    const auto with = stateReader(store).readState(fullRead(remote.local), u"origin"_s, std::nullopt, {});
    const auto without = stateReader().readState(fullRead(remote.local), u"origin"_s, std::nullopt, {});

    // Ends the test when the choice is missing, since the next line dereferences it.
    ASSERT_TRUE(with.accounts.has_value());
    EXPECT_EQ(with.accounts->selectedId, u"external"_s);
    EXPECT_FALSE(without.accounts.has_value());
}

TEST(SyncStateReaderTest, CountsWithoutAHeadOrATipRunNoGit)
{
    const Remote remote;
    remote.pushed();
    const LoggingGit git;
    const SyncStateReader reader = stateReader(nullptr, git.executable());
    const QString head = remote.local.head();

    // With either commit missing there is nothing to compare: the result is the default Counts,
    // and the log must show that no process was started to find that out. Both sides are tried.
    EXPECT_EQ(reader.readCounts(remote.local.root(), std::nullopt, head, {}), SyncStateReader::Counts {});
    EXPECT_EQ(reader.readCounts(remote.local.root(), head, std::nullopt, {}), SyncStateReader::Counts {});
    EXPECT_TRUE(git.takeRuns().isEmpty());
}

TEST(SyncStateReaderTest, CountsThatAreNotTwoNumbersAreAFormatFailure)
{
    const Remote remote;
    remote.pushed();
    const StandInPrograms programs;
    const QString head = remote.local.head();
    // One number, three numbers and two words: the count of fields and their content are checked
    // separately, and each has to be refused.
    for (const QByteArray& output : { QByteArray("1\n"), QByteArray("1\t2\t3\n"), QByteArray("one\ttwo\n") }) {
        // Copied before the replacement because the loop variable is const. The script's printf
        // turns the written \t back into a tab, so the reader receives the bytes as listed above.
        const SyncStateReader reader = stateReader(
            nullptr, programs.script(u"git"_s, "printf '" + QByteArray(output).replace('\t', "\\t") + "'\n"));
        try {
            // Both ids are given, so the count really runs; that they are equal does not spare it.
            reader.readCounts(remote.local.root(), head, head, {});
            // Records the failure and goes on with the next output, where FAIL would leave the
            // test.
            ADD_FAILURE() << output.constData();
        } catch (const Domain::FormatException& failure) {
            EXPECT_STREQ(failure.what(), "Invalid ahead/behind result.");
        }
    }
}

// A new head that moves nothing else the state depends on, and what the state counted again for it holds.
struct RecountCase {
    // The expected counts are plain numbers here, not optional ones, because both cases keep the
    // upstream and its tip.
    const char* name;
    std::function<void(const Remote&)> newHead;
    int ahead;
    int behind;
    bool rewritten;
};

void PrintTo(const RecountCase& value, std::ostream* out)
{
    *out << value.name;
}

class SyncStateRecountTest : public ::testing::TestWithParam<RecountCase> { };

// Recounts twice from the same earlier state: once with a snapshot that carries the counts and
// once with the counts removed. Both have to give the same state; only the work differs, none
// against one rev-list run.
TEST_P(SyncStateRecountTest, CountsAgainForTheNewHeadAndKeepsTheListingAndTheConfiguration)
{
    const RecountCase& expected = GetParam();
    const Remote remote;
    remote.pushed();
    // Has to be read before the head moves, as it is the old state from which the listing, the
    // chosen branch and the message are carried over.
    const Domain::RepositorySyncState before
        = stateReader().readState(fullRead(remote.local), u"origin"_s, std::nullopt, {});
    expected.newHead(remote);
    const Domain::RepositorySnapshot moved = fullRead(remote.local);
    // The snapshot's status counted the commits already: the recount takes them and runs nothing.
    ASSERT_TRUE(moved.upstreamAhead && moved.upstreamBehind);
    const LoggingGit counting;
    const Domain::RepositorySyncState counted = stateReader(nullptr, counting.executable()).recount(moved, before, {});
    EXPECT_EQ(counting.takeRuns().filter(u" rev-list --left-right --count "_s).size(), 0);
    // A snapshot whose status did not count them.
    Domain::RepositorySnapshot uncounted = moved;
    // Both counts are cleared while the rest of the snapshot stays, so any difference between the
    // two recounts can come only from how the numbers were obtained.
    uncounted.upstreamAhead.reset();
    uncounted.upstreamBehind.reset();
    const LoggingGit git;

    const Domain::RepositorySyncState state = stateReader(nullptr, git.executable()).recount(uncounted, before, {});
    EXPECT_EQ(state, counted);

    EXPECT_EQ(state.ahead, expected.ahead);
    EXPECT_EQ(state.behind, expected.behind);
    EXPECT_EQ(state.rewritten, expected.rewritten);
    EXPECT_EQ(state.branches, before.branches);
    EXPECT_EQ(state.branch, before.branch);
    EXPECT_EQ(state.trackingHead, before.trackingHead);
    EXPECT_EQ(state.remote, before.remote);
    EXPECT_EQ(state.message, before.message);
    const QStringList runs = git.takeRuns();
    // The log must show a single count and neither a listing of refs nor a read of the
    // configuration, which is what makes a recount cheaper than reading the state again.
    EXPECT_EQ(runs.filter(u" rev-list --left-right --count "_s).size(), 1) << runs.join(u'\n').toStdString();
    EXPECT_EQ(runs.filter(u" for-each-ref "_s).size(), 0) << runs.join(u'\n').toStdString();
    EXPECT_EQ(runs.filter(u" config "_s).size(), 0) << runs.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Heads, SyncStateRecountTest,
    ::testing::Values(
        RecountCase { .name = "ACommitOnTop",
            .newHead = [](const Remote& remote) { remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s); },
            .ahead = 1,
            .behind = 0,
            .rewritten = false },
        RecountCase { .name = "ThePushedCommitAmended",
            .newHead =
                [](const Remote& remote) {
                    // Replaces the pushed commit: the reworded one is 1 ahead, the original still
                    // on origin/main is 1 behind, and as the branch's former tip it marks the
                    // state as rewritten.
                    remote.local.git({ u"commit"_s, u"-q"_s, u"--amend"_s, u"-m"_s, u"first, reworded"_s });
                },
            .ahead = 1,
            .behind = 1,
            .rewritten = true }),
    CaseName());

// What moves between the snapshot's read and the state's, and the counts the state then holds.
struct MovedTipCase {
    const char* name;
    std::function<void(const Remote&)> meanwhile;
    // None after the tracking ref is gone, even if the snapshot brought counts with it: those
    // belong to a tip that no longer exists.
    std::optional<int> ahead;
    std::optional<int> behind;
    // The upstream's tip as the repository holds it after the change; none when it has none.
    bool hasTip;
    // How many times the commits are counted for a snapshot whose status did not count them.
    int countRuns;
    // How many times for the snapshot as read, whose status counted them against the tip it saw.
    int countRunsCounted;
};

void PrintTo(const MovedTipCase& value, std::ostream* out)
{
    *out << value.name;
}

class SyncStateMovedTipTest : public ::testing::TestWithParam<MovedTipCase> { };

// The snapshot is taken first and the repository changed afterwards, so the reader gets a snapshot
// that may be out of date. What it reports has to fit the tip its own listing finds, not the one
// the snapshot saw.
TEST_P(SyncStateMovedTipTest, CountsAgainstTheTipTheListingShows)
{
    const MovedTipCase& expected = GetParam();
    const Remote remote;
    remote.pushed();
    const Domain::RepositorySnapshot snapshot = fullRead(remote.local);
    // Preconditions: unless the snapshot holds the old tip and counts against it, the expected
    // numbers of runs below would mean nothing.
    ASSERT_EQ(snapshot.upstreamHead, std::optional<QString>(remote.trackingHead()));
    ASSERT_TRUE(snapshot.upstreamAhead && snapshot.upstreamBehind);
    expected.meanwhile(remote);
    Domain::RepositorySnapshot uncounted = snapshot;
    uncounted.upstreamAhead.reset();
    uncounted.upstreamBehind.reset();

    // The same change is read twice, first with the counts of the snapshot and then without them.
    // The state must be equal; only the number of runs may differ.
    for (const auto& [read, countRuns] :
        { std::pair { snapshot, expected.countRunsCounted }, std::pair { uncounted, expected.countRuns } }) {
        // A new log for each pass keeps the runs of the first out of the number expected for the
        // second.
        const LoggingGit git;
        const Domain::RepositorySyncState state
            = stateReader(nullptr, git.executable()).readState(read, u"origin"_s, std::nullopt, {});

        EXPECT_EQ(state.ahead, expected.ahead);
        EXPECT_EQ(state.behind, expected.behind);
        EXPECT_EQ(state.trackingHead, expected.hasTip ? std::optional<QString>(remote.trackingHead()) : std::nullopt);
        EXPECT_EQ(git.count(u"rev-list --left-right --count"_s), countRuns);
    }
}

// An uncounted snapshot costs one run against the tip it saw, and a moved tip costs one more. So
// the runs without and with counts in the snapshot are 1 and 0 when nothing moved, 2 and 1 after
// the fetch, and 1 and 0 after the deletion, where no tip is left to count against.
INSTANTIATE_TEST_SUITE_P(Cases, SyncStateMovedTipTest,
    ::testing::Values(MovedTipCase { .name = "NothingMoved",
                          .meanwhile = [](const Remote&) {},
                          .ahead = 0,
                          .behind = 0,
                          .hasTip = true,
                          .countRuns = 1,
                          .countRunsCounted = 0 },
        MovedTipCase { .name = "AFetchMovedTheTrackingRef",
            .meanwhile =
                [](const Remote& remote) {
                    remote.remoteCommit(u"second"_s);
                    remote.local.git({ u"fetch"_s, u"-q"_s, u"origin"_s });
                },
            .ahead = 0,
            .behind = 1,
            .hasTip = true,
            .countRuns = 2,
            .countRunsCounted = 1 },
        MovedTipCase { .name = "TheTrackingRefWasDeleted",
            .meanwhile =
                [](const Remote& remote) {
                    // Removes only the local tracking ref; the remote and the configured upstream
                    // stay. The snapshot's 0 and 0 must not survive into the state.
                    remote.local.git({ u"update-ref"_s, u"-d"_s, u"refs/remotes/origin/main"_s });
                },
            .ahead = std::nullopt,
            .behind = std::nullopt,
            .hasTip = false,
            .countRuns = 1,
            .countRunsCounted = 0 }),
    CaseName());

struct UpstreamCase {
    const char* name;
    std::function<void(const Remote&)> setup;
    // Whether the upstream has lost a commit it once held, as after a force push. Local commits
    // that were not pushed do not count.
    bool dropped;
    // How many commits of the upstream the local branch does not contain.
    int behind;
};

void PrintTo(const UpstreamCase& value, std::ostream* out)
{
    *out << value.name;
}

class SyncUpstreamTest : public ::testing::TestWithParam<UpstreamCase> { };

TEST_P(SyncUpstreamTest, ReadsTheUpstreamAgain)
{
    const Remote remote;
    remote.pushed();
    GetParam().setup(remote);
    // Written out by hand, so readUpstream is tested without a listing from readState; the names
    // are those that pushed() created.
    const Domain::SyncBranch branch {
        .sourceRef = u"refs/heads/main"_s, .trackingRef = u"refs/remotes/origin/main"_s, .isNew = false
    };

    const SyncStateReader::Upstream upstream = stateReader().readUpstream(fullRead(remote.local), branch, {});

    EXPECT_EQ(upstream.tip, remote.trackingHead());
    // The tree is compared as well as the tip, since commits made by remoteCommit share their
    // parent's tree: the tip alone would not show that the right object was read.
    EXPECT_EQ(upstream.tree, remote.local.git({ u"rev-parse"_s, u"refs/remotes/origin/main^{tree}"_s }).text());
    EXPECT_EQ(upstream.dropped, GetParam().dropped);
    EXPECT_EQ(upstream.behind, GetParam().behind);
}

// The two values that close each case are dropped and behind, in that order.
INSTANTIATE_TEST_SUITE_P(Cases, SyncUpstreamTest,
    ::testing::Values(UpstreamCase { "OwnCommitNotPushed",
                          [](const Remote& remote) {
                              remote.remoteCommit(u"theirs"_s);
                              // Leaves the branch with a commit the upstream lacks. It was never
                              // there, so it must not be taken for one the upstream dropped.
                              remote.local.commitFile(u"b.txt"_s, "b\n", u"mine"_s);
                          },
                          false, 1 },
        UpstreamCase { "TwoIncomingOneOwn",
            [](const Remote& remote) {
                remote.remoteCommit(u"theirs 1"_s);
                remote.remoteCommit(u"theirs 2"_s);
                remote.local.commitFile(u"b.txt"_s, "b\n", u"mine"_s);
            },
            false, 2 },
        UpstreamCase { "ThreeIncomingNoneOwn",
            [](const Remote& remote) {
                // With no commit of its own, the branch is a plain ancestor of the upstream: 3
                // behind and nothing dropped.
                for (const QString& message : { u"theirs 1"_s, u"theirs 2"_s, u"theirs 3"_s })
                    remote.remoteCommit(message);
            },
            false, 3 },
        UpstreamCase { "ForcePushDroppedAPushedCommit",
            [](const Remote& remote) {
                remote.local.commitFile(u"b.txt"_s, "b\n", u"pushed, then dropped"_s);
                // The commit has to be on the remote, and so in the tracking ref, before it can be
                // dropped from there.
                remote.local.git({ u"push"_s, u"-q"_s });
                const QString first = remote.local.git({ u"rev-parse"_s, u"HEAD~1"_s }).text();
                // A sibling of the pushed commit: both have the first commit as parent, so the
                // replacement does not contain what it replaces.
                const QString replacement = remote.local
                                                .git({ u"commit-tree"_s, first + u"^{tree}"_s, u"-p"_s, first, u"-m"_s,
                                                    u"rewritten upstream"_s })
                                                .text();
                // Not a fast-forward, hence -f. The tracking ref moves to the replacement, which
                // is the 1 behind, and the commit pushed before is no longer reachable from it, so
                // dropped is true.
                remote.local.git({ u"push"_s, u"-q"_s, u"-f"_s, u"origin"_s, replacement + u":refs/heads/main"_s });
            },
            true, 1 }),
    CaseName());

TEST(SyncStateReaderTest, AnUpstreamWhoseCountsAreNotTwoNumbersIsRefused)
{
    const Remote remote;
    remote.pushed();
    const Domain::RepositorySnapshot snapshot = fullRead(remote.local);
    const Domain::SyncBranch branch {
        .sourceRef = u"refs/heads/main"_s, .trackingRef = u"refs/remotes/origin/main"_s, .isNew = false
    };
    const StandInPrograms programs;
    // Nothing, one number, three numbers and two words. In this record a space parts the counts,
    // where the rev-list output tested above uses a tab.
    for (const QByteArray& counts : { QByteArray(""), QByteArray("1"), QByteArray("1 2 3"), QByteArray("one two") }) {
        // The record git lists: ref name, object id, no symbolic target, and the counts.
        const QByteArray script = "printf 'refs/remotes/origin/main\\0%s\\0\\0%s\\n' '"
            + remote.trackingHead().toLatin1() + "' '" + counts + "'\n";
        // The shell's printf turns each \0 into a NUL byte that ends a field and fills the two %s
        // with the tip and the counts. Two NULs in a row leave the symbolic target empty, so the
        // counts are the only malformed part.
        const SyncStateReader reader = stateReader(nullptr, programs.script(u"git"_s, script));
        try {
            reader.readUpstream(snapshot, branch, {});
            ADD_FAILURE() << counts.constData();
        } catch (const Domain::FormatException& failure) {
            EXPECT_STREQ(failure.what(), "Invalid ahead/behind result.");
        }
    }
}

TEST(SyncStateReaderTest, AnUpstreamWithoutTrackingRefHasNoTip)
{
    const Remote remote;
    remote.pushed();
    // Well formed, but naming a ref that was never created, while origin/main does exist.
    const Domain::SyncBranch branch {
        .sourceRef = u"refs/heads/gone"_s, .trackingRef = u"refs/remotes/origin/gone"_s, .isNew = false
    };

    const SyncStateReader::Upstream upstream = stateReader().readUpstream(fullRead(remote.local), branch, {});

    // A missing ref is a normal answer, not an error: every field keeps its default and nothing is
    // thrown.
    EXPECT_EQ(upstream, SyncStateReader::Upstream {});
}

class BranchHistoryRefTest : public ::testing::TestWithParam<QString> { };

TEST_P(BranchHistoryRefTest, ANameThatIsNotAFullLocalBranchRefRunsNoGit)
{
    const Remote remote;
    remote.pushed();
    const LoggingGit git;
    try {
        // The ref name is checked before anything is started. The other arguments are valid, so
        // only the name can be the cause of the refusal.
        BranchHistory::wasTip(localRunner(git.executable()), remote.local.root(), GetParam(), remote.local.head(), {});
        FAIL() << "no failure";
    } catch (const Domain::ArgumentException& failure) {
        EXPECT_STREQ(failure.what(), "Expected the full ref name of a local branch.");
    }
    // Reached only after the expected exception, since FAIL returns from the test.
    EXPECT_TRUE(git.takeRuns().isEmpty());
}

// Short names, the bare prefix without a branch, tags, remote-tracking refs and a prefix in
// capitals, since ref names are matched with their case. The names hold slashes, which GoogleTest
// does not allow in a test name, so testNameOf converts them.
INSTANTIATE_TEST_SUITE_P(Names, BranchHistoryRefTest,
    ::testing::Values(u"main"_s, u"heads/main"_s, u"refs/heads"_s, u"refs/tags/main"_s, u"refs/remotes/origin/main"_s,
        u"REFS/HEADS/main"_s),
    [](const ::testing::TestParamInfo<QString>& info) { return testNameOf(info.param.toStdString()); });

TEST(BranchHistoryTest, FindsAFormerTipWhateverTheCaseOfItsId)
{
    const Remote remote;
    remote.pushed();
    // Kept before the next commit moves main, after which this id is a former tip and no longer
    // the head.
    const QString former = remote.local.head();
    remote.local.commitFile(u"b.txt"_s, "b\n", u"second"_s);
    // The commit exists in the local repository, but only the tracking ref ever pointed at it;
    // being known locally is not enough to have been the branch's tip.
    const QString unrelated = remote.remoteCommit(u"theirs"_s);
    const auto runner = localRunner();

    // Object ids are hexadecimal, so capitals name the same commit. The line after it shows that
    // the present tip counts as well as the former ones.
    EXPECT_TRUE(BranchHistory::wasTip(runner, remote.local.root(), u"refs/heads/main"_s, former.toUpper(), {}));
    EXPECT_TRUE(BranchHistory::wasTip(runner, remote.local.root(), u"refs/heads/main"_s, remote.local.head(), {}));
    EXPECT_FALSE(BranchHistory::wasTip(runner, remote.local.root(), u"refs/heads/main"_s, unrelated, {}));
}

} // namespace
} // namespace Orvo::Tests

/*
 * Takes a repository root through applied snapshots, the states git can stop in, its activity
 * flags and a cancelled commit, and compares the signals it raises in their exact order. The
 * repositories are real: a test changes the disk, a snapshot is read from it, and apply() hands it
 * to the root. SignalLog gathers the signals, and take() returns and empties them, so each step
 * sees its own only. A log created after the open leaves out the signals of the opening. Requery
 * passes appear in it only once it has been added to root.requery() too.
 */
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "LiveRig.h"
#include "RepositoryStates.h"
#include "Support/CaseNames.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Orvo::Tests {
namespace {

using Application::Repository;
using namespace Qt::StringLiterals;

// A repository with "a.txt" committed on main.
TestRepository committedRepository()
{
    // The starting point bringTo() needs: it makes its conflicts in a.txt and switches back to a
    // branch called main.
    TestRepository repository;
    repository.commitFile("a.txt", "base\n", "Base");
    return repository;
}

// Followers of the snapshot that ask for the commands to be asked again get the one pass the apply ends with.
TEST(RepositoryTest, AnApplyAsksItsCommandsOnceHoweverManyFollowersAskForIt)
{
    // Three followers of snapshotApplied and one of settled make four requests during a single
    // apply. They are folded into one pass, which comes last, when the commands can see the
    // finished state.
    const TestRepository repository = committedRepository();
    LiveRig rig;
    Repository& root = *rig.repository;
    rig.open(repository);
    SignalLog log(root);
    root.requery().add({ &log });
    for (int follower = 0; follower < 3; ++follower)
        QObject::connect(&root, &Repository::snapshotApplied, [&root] { root.requery().invalidate(); });
    QObject::connect(&root, &Repository::settled, [&root] { root.requery().invalidate(); });

    root.apply(plannedOn(repository));

    EXPECT_EQ(log.take(), (QStringList { "snapshotApplied", "settled", "canWrite=true", "requery" }));
    // Outside an apply, a request is answered at once.
    root.requery().invalidate();
    EXPECT_EQ(log.take(), (QStringList { "requery" }));
}

// The order seen on the first apply is header, hasRepository, snapshotApplied, settled, canWrite,
// requery. A second apply with an equal header leaves out the first two.
TEST(RepositoryTest, TheFirstApplyShowsTheRepositoryAndLaterOnesOnlyRaiseTheirEvents)
{
    const TestRepository repository = committedRepository();
    LiveRig rig;
    Repository& root = *rig.repository;
    // Created before the open here, because the signals of the first apply are what is being
    // compared.
    SignalLog log(root);
    root.requery().add({ &log });
    std::vector<std::pair<Snapshot, Snapshot>> applied;
    QObject::connect(&root, &Repository::snapshotApplied,
        [&](Snapshot snapshot, Snapshot previous) { applied.emplace_back(snapshot, previous); });
    // Every receiver of snapshotApplied has run when settled is raised, and a settled receiver may leave.
    int settledSeen = 0;
    // Declared ahead of the connect call so that the handler can capture it by reference and end
    // its own connection while it runs.
    QMetaObject::Connection once;
    once = QObject::connect(&root, &Repository::settled, [&](Snapshot snapshot, Snapshot) {
        // The recorder above has already stored this snapshot, which shows that snapshotApplied
        // reached its receivers before settled was raised.
        EXPECT_EQ(applied.back().first, snapshot);
        ++settledSeen;
        QObject::disconnect(once);
    });

    EXPECT_FALSE(root.hasRepository());
    EXPECT_EQ(root.header(), Domain::RepositoryHeader::empty());
    const Snapshot first = rig.open(repository);

    EXPECT_EQ(log.take(),
        (QStringList {
            "headerChanged", "hasRepository=true", "snapshotApplied", "settled", "canWrite=true", "requery" }));
    EXPECT_EQ(root.snapshot(), first);
    EXPECT_EQ(root.header(), Domain::RepositoryHeader::from(first.get()));
    EXPECT_EQ(root.header().repositoryName, QFileInfo(repository.root()).fileName());

    // Nothing changed on the disk, so this is a new snapshot object with an equal header.
    const Snapshot second = plannedOn(repository);
    root.apply(second);

    EXPECT_EQ(log.take(), (QStringList { "snapshotApplied", "settled", "canWrite=true", "requery" }));
    EXPECT_EQ(root.snapshot(), second);
    ASSERT_EQ(applied.size(), 2U);
    // The first apply reports a null previous snapshot, so a receiver has to allow for it.
    EXPECT_EQ(applied[0], std::make_pair(first, Snapshot()));
    EXPECT_EQ(applied[1], std::make_pair(second, first));
    // Two applies but one call: the handler left during the first, and the root carried on without
    // it.
    EXPECT_EQ(settledSeen, 1);
}

// One state git left the repository in: the flags and guards of the root while it is shown, and the flags raised
// when it follows a clean snapshot.
struct StateCase {
    RepositoryState state;
    // The operation flags expected to change, without the signals common to every apply. Empty for
    // the clean state, which changes none.
    QStringList raised;
    // This guard and those below default to false, so a table row names just what its state
    // allows.
    bool canWrite = false;
    bool canMerge = false;
    bool canRebase = false;
    bool canStartOperation = false;
    bool canFinishPick = false;
    bool canResolve = false;
};

void PrintTo(const StateCase& stateCase, std::ostream* out)
{
    *out << stateName(stateCase.state);
}

// Only the clean state allows writes and new operations. Each stopped state allows conflicts to be
// resolved, and the merge, rebase and pick states also allow their own way of finishing; conflicts
// from a stash have no operation to finish.
const StateCase stateCases[] = {
    { .state = RepositoryState::Clean, .canWrite = true, .canStartOperation = true },
    { .state = RepositoryState::Merging, .raised = { "hasMerge=true" }, .canMerge = true, .canResolve = true },
    { .state = RepositoryState::Rebasing, .raised = { "hasRebase=true" }, .canRebase = true, .canResolve = true },
    { .state = RepositoryState::CherryPicking,
        .raised = { "hasPick=true" },
        .canFinishPick = true,
        .canResolve = true },
    { .state = RepositoryState::Reverting, .raised = { "hasPick=true" }, .canFinishPick = true, .canResolve = true },
    { .state = RepositoryState::StashConflicts, .raised = { "hasStashConflicts=true" }, .canResolve = true },
};

class RepositoryStates : public testing::TestWithParam<StateCase> { };

// The root shows a clean snapshot first and then the stopped state of the same repository, so the
// flags are seen changing and not just set from the start.
TEST_P(RepositoryStates, RaiseTheOperationFlagOnceAndGuardEachWrite)
{
    const StateCase& stateCase = GetParam();
    const TestRepository repository = committedRepository();
    LiveRig rig;
    Repository& root = *rig.repository;
    rig.open(repository);
    SignalLog log(root);
    root.requery().add({ &log });

    bringTo(repository, stateCase.state);
    // Reads the state from the disk through the workspace, which the rig has already opened.
    root.apply(valueOf(rig.workspace->refreshAsync({})));

    QStringList raised = log.take();
    // Whether the header changes differs from state to state, so it is taken out before the lists
    // are compared.
    raised.removeAll(u"headerChanged"_s);
    const QString canWrite = stateCase.canWrite ? u"canWrite=true"_s : u"canWrite=false"_s;
    // For a merge this is hasMerge=true, snapshotApplied, settled, canWrite=false, requery: the
    // flag is already right when receivers of the snapshot run.
    EXPECT_EQ(raised, (stateCase.raised + QStringList { "snapshotApplied", "settled", canWrite, "requery" }));

    const auto operation = root.snapshot()->operation;
    EXPECT_EQ(root.hasMerge(), stateCase.state == RepositoryState::Merging) << static_cast<int>(operation);
    EXPECT_EQ(root.hasRebase(), stateCase.state == RepositoryState::Rebasing);
    // A cherry-pick and a revert share one flag, so it alone does not tell which of the two is
    // running.
    EXPECT_EQ(root.hasPick(),
        stateCase.state == RepositoryState::CherryPicking || stateCase.state == RepositoryState::Reverting);
    EXPECT_EQ(root.hasStashConflicts(), stateCase.state == RepositoryState::StashConflicts);
    EXPECT_EQ(root.canWrite(), stateCase.canWrite);
    EXPECT_EQ(root.canMerge(), stateCase.canMerge);
    EXPECT_EQ(root.canRebase(), stateCase.canRebase);
    EXPECT_EQ(root.canStartOperation(), stateCase.canStartOperation);
    EXPECT_EQ(root.canFinishPick(), stateCase.canFinishPick);
    EXPECT_EQ(root.canResolve(), stateCase.canResolve);
    // True in every state, also where canWrite() is false: an unfinished operation blocks
    // canWrite() but not isWritable().
    EXPECT_TRUE(root.isWritable());

    // The same state read again changes no flag and leaves the header alone.
    root.apply(plannedOn(repository));
    // canWrite is reported again though its value is the same, as every apply does. Header signals
    // are not filtered out here, so an unneeded one would fail the comparison.
    EXPECT_EQ(log.take(), (QStringList { "snapshotApplied", "settled", canWrite, "requery" }));
}

INSTANTIATE_TEST_SUITE_P(Git, RepositoryStates, testing::ValuesIn(stateCases),
    [](const testing::TestParamInfo<StateCase>& info) { return stateName(info.param.state); });

// What the root is given or told, and whether it can write then.
struct WritableCase {
    std::string name;
    // Builds a root of its own for the case, since one of them needs a root without a workspace
    // and another a root that was never given a snapshot.
    std::function<std::unique_ptr<Repository>(LiveRig&, const TestRepository&)> make;
    bool canWrite = false;
};

void PrintTo(const WritableCase& writable, std::ostream* out)
{
    *out << writable.name;
}

// Applies a clean snapshot before the step under test, so only that step can be the reason when
// writing is refused. The caller owns the result.
std::unique_ptr<Repository> shown(
    LiveRig& rig, const TestRepository& repository, const std::function<void(Repository&)>& then)
{
    std::unique_ptr<Repository> root = rig.makeRepository(rig.workspace);
    root->apply(plannedOn(repository));
    then(*root);
    return root;
}

// Reading, writing, needsReview, a missing snapshot and a missing workspace each block writing
// alone. Retiring the root does not.
const WritableCase writableCases[] = {
    { "AShownRepository",
        [](LiveRig& rig, const TestRepository& repository) { return shown(rig, repository, [](Repository&) {}); },
        true },
    { "WithoutASnapshot", [](LiveRig& rig, const TestRepository&) { return rig.makeRepository(rig.workspace); } },
    { "WhileReading",
        [](LiveRig& rig, const TestRepository& repository) {
            return shown(rig, repository, [](Repository& root) { root.setIsReading(true); });
        } },
    { "WhileWriting",
        [](LiveRig& rig, const TestRepository& repository) {
            return shown(rig, repository, [](Repository& root) { root.setIsWriting(true); });
        } },
    { "WhileAReviewIsPending",
        [](LiveRig& rig, const TestRepository& repository) {
            return shown(rig, repository, [](Repository& root) { root.setNeedsReview(true); });
        } },
    { "WithoutAWorkspace",
        [](LiveRig& rig, const TestRepository& repository) {
            std::unique_ptr<Repository> root = rig.makeRepository(nullptr);
            root->apply(plannedOn(repository));
            return root;
        } },
    { "OnceRetired",
        [](LiveRig& rig, const TestRepository& repository) {
            return shown(rig, repository, [](Repository& root) { root.retire(); });
        },
        true },
};

class RepositoryWritability : public testing::TestWithParam<WritableCase> { };

TEST_P(RepositoryWritability, FollowsTheActivityFlagsTheSnapshotAndTheWorkspace)
{
    const TestRepository repository = committedRepository();
    LiveRig rig;
    // Declared after the rig, so the root is destroyed while the workspace it was built on still
    // exists.
    const std::unique_ptr<Repository> root = GetParam().make(rig, repository);

    EXPECT_EQ(root->canWrite(), GetParam().canWrite);
    EXPECT_EQ(root->isWritable(), GetParam().canWrite);
    // All three answers agree here because no snapshot has an operation in progress; with one they
    // part, as the state cases show.
    EXPECT_EQ(root->canStartOperation(), GetParam().canWrite);
}

INSTANTIATE_TEST_SUITE_P(Root, RepositoryWritability, testing::ValuesIn(writableCases), CaseName());

// A settable flag: what setting it raises, in order, and what clearing it raises.
struct FlagCase {
    std::string name;
    // The name of a Qt property, looked up at run time, so the compiler does not notice a
    // misspelling.
    const char* property;
    QStringList set;
    QStringList cleared;
};

void PrintTo(const FlagCase& flag, std::ostream* out)
{
    *out << flag.name;
}

// Reading and writing also make the root busy; needsReview only blocks writes. In every row the
// flag's own signal comes last, so its receivers already find canWrite and the commands up to
// date.
const FlagCase flagCases[] = {
    { "Reading", "isReading", { "isBusy=true", "canWrite=false", "requery", "isReading=true" },
        { "isBusy=false", "canWrite=true", "requery", "isReading=false" } },
    { "Writing", "isWriting", { "isBusy=true", "canWrite=false", "requery", "isWriting=true" },
        { "isBusy=false", "canWrite=true", "requery", "isWriting=false" } },
    { "NeedsReview", "needsReview", { "canWrite=false", "requery", "needsReview=true" },
        { "canWrite=true", "requery", "needsReview=false" } },
};

class RepositoryFlags : public testing::TestWithParam<FlagCase> { };

TEST_P(RepositoryFlags, RaiseWhatDependsOnThemBeforeTheirOwnChangeAndNothingWhenEqual)
{
    const FlagCase& flag = GetParam();
    const TestRepository repository = committedRepository();
    LiveRig rig;
    Repository& root = *rig.repository;
    rig.open(repository);
    SignalLog log(root);
    root.requery().add({ &log });

    // setProperty returns true only for a declared property. An unknown name would quietly become
    // a dynamic one, and this assertion catches that.
    ASSERT_TRUE(root.setProperty(flag.property, true));
    EXPECT_EQ(log.take(), flag.set);
    // Setting the value it already has must raise nothing, not even a requery.
    root.setProperty(flag.property, true);
    EXPECT_EQ(log.take(), QStringList());
    root.setProperty(flag.property, false);
    EXPECT_EQ(log.take(), flag.cleared);
    root.setProperty(flag.property, false);
    EXPECT_EQ(log.take(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Root, RepositoryFlags, testing::ValuesIn(flagCases), CaseName());

TEST(RepositoryTest, CompletingARefreshClearsAPendingReviewAndIsQuietWithoutOne)
{
    const TestRepository repository = committedRepository();
    LiveRig rig;
    Repository& root = *rig.repository;
    rig.open(repository);
    // Not added to root.requery(), so no "requery" entry appears in the lists below.
    SignalLog log(root);

    root.completeRefresh();
    EXPECT_FALSE(root.needsReview());
    EXPECT_EQ(log.take(), QStringList());

    root.setNeedsReview(true);
    // Throws away the signals of setting the flag, which leaves those of clearing it for the
    // comparison.
    log.take();
    root.completeRefresh();
    EXPECT_FALSE(root.needsReview());
    EXPECT_EQ(log.take(), (QStringList { "canWrite=true", "needsReview=false" }));
}

// A running commit does not by itself make canCancel() true, yet cancelAll() still reaches it. The
// repository must come out with the same head and index.
TEST(RepositoryTest, CancellingEveryRegistrationStopsARunningCommitWhichTheWriterAloneNeverOffers)
{
    const TestRepository repository = committedRepository();
    // A folder outside the repository, so the marker file does not show up there as an untracked
    // file.
    const QTemporaryDir outside;
    const QString marker = outside.filePath("hook-started");
    // The hook reports that it has started and then holds the commit for ten minutes, so it cannot
    // finish before the cancel. With exec the sleep takes over the shell's process and no second
    // one is left behind it.
    makeExecutable(
        repository.gitDir() + "/hooks/pre-commit", "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\nexec sleep 600\n");
    repository.write("b.txt", "staged\n");
    repository.git({ "add", "b.txt" });
    const QString head = repository.head();
    LiveRig rig;
    Repository& root = *rig.repository;
    const Snapshot opened = rig.open(repository);

    EXPECT_FALSE(root.cancelRegistry().canCancel());
    QCoro::Task<std::optional<Domain::GitWriteResult>> writing
        = root.writer().runAsync(commitRequest(opened, u"Add b"_s));
    // Waits for the marker, so the cancel hits a git process that is already inside its hook and
    // not one still being started.
    runEventsUntil([&] { return QFileInfo::exists(marker); });
    EXPECT_TRUE(root.isWriting());
    EXPECT_FALSE(root.cancelRegistry().canCancel());

    root.cancelRegistry().cancelAll();
    const std::optional<Domain::GitWriteResult> result = valueOf(std::move(writing));

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->outcome, Domain::GitWriteOutcome::Cancelled) << result->message.toStdString();
    EXPECT_FALSE(root.isWriting());
    EXPECT_FALSE(root.writer().isRunning());
    EXPECT_EQ(rig.statusBar->status(), result->message);
    EXPECT_EQ(repository.head(), head);
    // b.txt is still staged, so the user can commit again without adding it anew.
    EXPECT_EQ(repository.git({ "diff", "--cached", "--name-only" }).text(), u"b.txt"_s);
    // The exit code 0 says that git finds the objects and references intact after the
    // interruption.
    EXPECT_EQ(repository.git({ "fsck", "--no-progress" }).exitCode, 0);
}

} // namespace
} // namespace Orvo::Tests

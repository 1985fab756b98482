// The navigator over real repositories that git left in the middle of a merge, a rebase, a cherry-pick, a revert,
// or with the conflicts of an applied stash.

#include "Application/Live/RepositoryStates.h"
#include "Support/CaseNames.h"
#include "Support/NotificationRecorder.h"
#include "ViewModels/BlockRepositories.h"
#include "ViewModels/Navigation/Navigator.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Domain::WorkspaceSection;
using ViewModels::Navigator;
using namespace Qt::StringLiterals;

// The base commit comes first, so that the state is built on a repository that already has a
// history.
TestRepository repositoryIn(RepositoryState state)
{
    TestRepository repository;
    repository.commitFile(u"a.txt"_s, "base\n", u"Base"_s);
    bringTo(repository, state);
    return repository;
}

// Turns the recorded signals into the sections they carried, in the order they were sent.
QList<WorkspaceSection> reselections(const QSignalSpy& spy)
{
    QList<WorkspaceSection> sections;
    for (const QList<QVariant>& arguments : spy)
        sections.append(arguments.at(0).value<WorkspaceSection>());
    return sections;
}

// What one repository state means for the navigator. The operation sections missing from the list
// are expected to be refused.
struct StateCase {
    RepositoryState state;
    // Where the first settled snapshot takes the navigator, and where the repository opens.
    WorkspaceSection opens;
    // The operation sections that exist in this state.
    QList<WorkspaceSection> existing;
};

// Makes a failure name the state instead of printing the bytes of the struct.
void PrintTo(const StateCase& stateCase, std::ostream* out)
{
    *out << stateName(stateCase.state);
}

class NavigatorStates : public testing::TestWithParam<StateCase> { };

TEST_P(NavigatorStates, JumpsToAnOperationOnceWhenItBeginsAndOffersOnlyItsSections)
{
    const StateCase& stateCase = GetParam();
    LiveRig rig;
    const TestRepository folder = repositoryIn(stateCase.state);
    Navigator navigator;
    // Set to History first, so that the file status seen after follow() is known to come from
    // following a repository.
    navigator.setSection(WorkspaceSection::History);
    // Followed before the folder is opened, so the navigator is listening when the first snapshot
    // settles.
    navigator.follow(rig.repository.get());
    EXPECT_EQ(navigator.section(), WorkspaceSection::FileStatus);

    // The first settled snapshot has none before it: an operation in progress counts as beginning.
    rig.open(folder);
    EXPECT_EQ(navigator.section(), stateCase.opens);

    // Looking elsewhere during the operation: an ordinary refresh does not pull the user back.
    navigator.showHistory();
    // The same operation is still running, so this snapshot is no beginning and causes no jump.
    rig.refresh();
    EXPECT_EQ(navigator.section(), WorkspaceSection::History);

    // Asked for by the user, the operation's section opens again, even though the automatic jump
    // was used up.
    navigator.showOpenRepository();
    EXPECT_EQ(navigator.section(), stateCase.opens);
    for (const WorkspaceSection section :
        { WorkspaceSection::Merge, WorkspaceSection::Rebase, WorkspaceSection::Conflicts, WorkspaceSection::Pick }) {
        // Goes back before each attempt, so a refused command is seen as staying on the file
        // status. While merging, for example, the merge command leads to Merge and the other three
        // leave FileStatus in place.
        navigator.showFileStatus();
        switch (section) {
        case WorkspaceSection::Merge: navigator.showMergeCommand()->execute(); break;
        case WorkspaceSection::Rebase: navigator.showRebaseCommand()->execute(); break;
        case WorkspaceSection::Conflicts: navigator.showConflictsCommand()->execute(); break;
        // Pick is the one section of the list above without a case of its own.
        default: navigator.showPickCommand()->execute(); break;
        }
        EXPECT_EQ(navigator.section(), stateCase.existing.contains(section) ? section : WorkspaceSection::FileStatus)
            << static_cast<int>(section);
    }
}

// Cherry-pick and revert share the Pick section. The names made from the states must be unique and
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(States, NavigatorStates,
    testing::Values(StateCase { RepositoryState::Clean, WorkspaceSection::FileStatus, {} },
        StateCase { RepositoryState::Merging, WorkspaceSection::Merge, { WorkspaceSection::Merge } },
        StateCase { RepositoryState::Rebasing, WorkspaceSection::Rebase, { WorkspaceSection::Rebase } },
        StateCase { RepositoryState::CherryPicking, WorkspaceSection::Pick, { WorkspaceSection::Pick } },
        StateCase { RepositoryState::Reverting, WorkspaceSection::Pick, { WorkspaceSection::Pick } },
        // Conflicts without an operation: nothing to jump to, but the conflicts section exists.
        StateCase { RepositoryState::StashConflicts, WorkspaceSection::FileStatus, { WorkspaceSection::Conflicts } }),
    [](const testing::TestParamInfo<StateCase>& info) { return stateName(info.param.state); });

TEST(NavigatorTest, AMergeStartedByAWriteOpensItsSectionAndItsEndFallsBackToFileStatus)
{
    LiveRig rig;
    const TestRepository folder = taggedRepository();
    Navigator navigator;
    navigator.follow(rig.repository.get());
    rig.open(folder);
    // Leaves the file status before the recorder is attached, so the merge has a page to jump from
    // and this move is not recorded.
    navigator.showHistory();
    NotificationRecorder notifications(navigator);

    // The result is optional, so it is checked before it is read. Needing resolution means the
    // merge stopped and is still in progress.
    const std::optional<Domain::GitWriteResult> merged = valueOf(mergeBranchAsync(*rig.repository, folder, u"other"_s));
    ASSERT_TRUE(merged);
    ASSERT_EQ(merged->outcome, Domain::GitWriteOutcome::NeedsResolution) << merged->message.toStdString();
    EXPECT_EQ(navigator.section(), WorkspaceSection::Merge);
    EXPECT_EQ(navigator.operation(), Domain::RepositoryOperation::Merge);

    // Ended by git directly, not through the application, so the refresh is what brings the news
    // to the navigator.
    folder.git({ "merge", "--abort" });
    rig.refresh();

    EXPECT_EQ(navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_EQ(navigator.operation(), Domain::RepositoryOperation::None);
    // Both changes announce the section before the operation. Section 3 and operation 1 are the
    // merge, and the two zeros are the file status and no operation.
    EXPECT_EQ(
        notifications.take(), (QStringList { u"section=3"_s, u"operation=1"_s, u"section=0"_s, u"operation=0"_s }));
}

// setSection() does not ask whether the section exists, as showMerge() does. The correction comes
// with the next snapshot, which finds no merge and falls back.
TEST(NavigatorTest, ASectionSetDirectlyIsAcceptedUntilTheNextSnapshotShowsItDoesNotExist)
{
    LiveRig rig;
    const TestRepository folder = repositoryIn(RepositoryState::Clean);
    Navigator navigator;
    navigator.follow(rig.repository.get());
    rig.open(folder);

    navigator.setSection(WorkspaceSection::Merge);
    EXPECT_EQ(navigator.section(), WorkspaceSection::Merge);
    rig.refresh();

    EXPECT_EQ(navigator.section(), WorkspaceSection::FileStatus);
}

TEST(NavigatorTest, AskingForTheShownPageAgainReselectsItWithoutANotification)
{
    Navigator navigator;
    NotificationRecorder notifications(navigator);
    QSignalSpy reselected(&navigator, &Navigator::reselected);

    // A new navigator is already on the file status, so this changes nothing. It is not counted as
    // a reselection either, as the list below shows.
    navigator.showFileStatusCommand()->execute();
    EXPECT_EQ(notifications.take(), QStringList {});
    navigator.showHistoryCommand()->execute();
    EXPECT_EQ(notifications.take(), QStringList { u"section=1"_s });
    navigator.showHistoryCommand()->execute();
    navigator.showSearchCommand()->execute();
    navigator.showSearchCommand()->execute();
    navigator.showRepositories();
    navigator.showRepositories();

    // Each page notifies on the first request only; the second request for the same page goes to
    // the reselected signal instead.
    EXPECT_EQ(notifications.take(), (QStringList { u"section=2"_s, u"section=5"_s }));
    EXPECT_EQ(reselections(reselected),
        (QList<WorkspaceSection> {
            WorkspaceSection::History, WorkspaceSection::Search, WorkspaceSection::Repositories }));
    // The command is one lasting object, not a new one for each call.
    EXPECT_EQ(navigator.showHistoryCommand(), navigator.showHistoryCommand());
}

// Nothing is followed, so no operation can exist and each request leaves the navigator where it
// started.
TEST(NavigatorTest, WithoutARepositoryTheOperationSectionsAreRefused)
{
    Navigator navigator;
    navigator.showMerge();
    navigator.showRebase();
    navigator.showConflicts();
    navigator.showPick();
    navigator.showOpenRepository();

    EXPECT_EQ(navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_EQ(navigator.operation(), Domain::RepositoryOperation::None);
}

TEST(NavigatorTest, FollowingANewRootShowsFileStatusAndStopsListeningToTheOldOne)
{
    LiveRig rig;
    const TestRepository merging = repositoryIn(RepositoryState::Merging);
    Navigator navigator;
    navigator.follow(rig.repository.get());
    rig.open(merging);
    ASSERT_EQ(navigator.section(), WorkspaceSection::Merge);

    // A second root in the same workspace that has opened nothing yet, so it has no operation to
    // show.
    std::unique_ptr<Application::Repository> next = rig.makeRepository(rig.workspace);
    // The change is immediate: section and operation of the old root are dropped without waiting
    // for a snapshot of the new one.
    navigator.follow(next.get());
    EXPECT_EQ(navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_EQ(navigator.operation(), Domain::RepositoryOperation::None);

    // The old root settling again changes nothing here.
    navigator.showHistory();
    rig.refresh();
    EXPECT_EQ(navigator.section(), WorkspaceSection::History);
    // Once the followed root goes, nothing is followed.
    next.reset();
    // follow() was given a plain pointer while the test owned the root, so the navigator has to
    // let go of it when the root is destroyed.
    EXPECT_EQ(navigator.followed(), nullptr);
    EXPECT_EQ(navigator.operation(), Domain::RepositoryOperation::None);
    navigator.showMerge();
    // The refused request leaves the shown page alone; it does not fall back to the file status.
    EXPECT_EQ(navigator.section(), WorkspaceSection::History);
}

} // namespace
} // namespace Orvo::Tests

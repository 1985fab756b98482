// The rebase, cherry-pick, revert and stash-conflict pages and the sidebar's entries alone over the real view models of
// a repository git left stopped on a conflict in a.txt, driven by real clicks: each page's banner and words, its steps
// and counts, the conflict resolved by its first side, and the page's own way out (continue, finish, or nothing but the
// resolution) followed to the operation's end, read back with git; then the same stops skipped or aborted through their
// buttons and the in-place question.

#include "Application/Live/RepositoryStates.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/CaseNames.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

struct PageCase {
    std::string name;
    RepositoryState state;
    QString view;
    QString title;
    // The line under the title, and the side button that resolves the file (with a change left to commit).
    QString remaining;
    QString useButton;
    QString useText;
    // The line the first side of the block shows: the commit being replayed in a rebase, the branch's own in a
    // cherry-pick or revert, the stash's in a stash application.
    QString yoursLine;
    // The sidebar's entry of the stop, its text and its count pill.
    QString entryButton;
    QString entryText;
    QString entryPill;
    QString entryCount;
    // The button that ends the operation, and its text; none for the stash conflicts.
    QString finishButton;
    QString finishText;
    // The button that asks to abort, its text, and the confirming button.
    QString abortButton;
    QString abortText;
    QString confirmButton;
};

void PrintTo(const PageCase& pageCase, std::ostream* out)
{
    *out << pageCase.name;
}

QVariantMap pageOf(const MergeRig& merge, RepositoryState state)
{
    const ViewModels::ShellViewModel& shell = *merge.shell.shell;
    switch (state) {
    case RepositoryState::Rebasing: return { { u"page"_s, QVariant::fromValue(shell.rebasePage()) } };
    case RepositoryState::CherryPicking:
    case RepositoryState::Reverting: return { { u"page"_s, QVariant::fromValue(shell.pickPage()) } };
    default: return { { u"page"_s, QVariant::fromValue(shell.conflictsPage()) } };
    }
}

// What git still has in progress in the repository: nothing once the operation has ended.
QStringList inProgress(const TestRepository& folder)
{
    QStringList found;
    for (const QString& name :
        { u"rebase-merge"_s, u"rebase-apply"_s, u"CHERRY_PICK_HEAD"_s, u"REVERT_HEAD"_s, u"MERGE_HEAD"_s })
        if (QFileInfo::exists(folder.gitDir() + u'/' + name))
            found.append(name);
    return found;
}

bool settled(MergeRig& merge)
{
    return runUntil([&] { return !merge.repository().isWriting() && !merge.repository().isReading(); });
}

class OperationPages : public testing::TestWithParam<PageCase> {
protected:
    OperationPages()
    {
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        bringTo(folder, GetParam().state);
    }
    TestRepository folder;
};

TEST_P(OperationPages, ShowTheirWordsAndFollowTheStopToItsEnd)
{
    const PageCase& page = GetParam();
    MergeRig merge(folder);
    ViewRig rig(page.view, pageOf(merge, page.state), QSize(1100, 800));
    rig.settle();

    EXPECT_EQ(rig.text(u"BannerTitle"_s), page.title);
    EXPECT_EQ(rig.text(u"BannerRemaining"_s), page.remaining);
    EXPECT_EQ(rig.text(u"ConflictCount"_s), u"1"_s);
    if (page.state == RepositoryState::Rebasing) {
        EXPECT_EQ(rig.text(u"RebaseStepsCount"_s), u"1"_s);
        EXPECT_TRUE(rig.item(u"StepCurrent"_s)->isVisible());
        EXPECT_EQ(rig.text(u"StepSubject"_s), u"Ours"_s);
        EXPECT_TRUE(rig.item(u"BannerProgress"_s)->isVisible());
    } else {
        // Without a direction the banner shows no progress.
        EXPECT_FALSE(rig.item(u"BannerProgress"_s)->isVisible());
    }
    if (!page.finishButton.isEmpty()) {
        EXPECT_EQ(rig.text(page.finishButton), page.finishText);
        EXPECT_FALSE(rig.item(page.finishButton)->isEnabled());
    }

    ASSERT_EQ(merge.blocks().size(), 1);
    rig.settle();
    QQuickItem* card = rig.item(u"ConflictCard"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(shownTexts(findItem(card, u"YoursLines"_s)).contains(page.yoursLine))
        << shownTexts(card).join(u" | ").toStdString();
    EXPECT_EQ(rig.text(page.useButton), page.useText);
    ASSERT_TRUE(rig.click(page.useButton));
    ASSERT_TRUE(runUntil([&] { return merge.conflictPaths().isEmpty(); }));
    ASSERT_TRUE(settled(merge));
    rig.settle();
    EXPECT_EQ(rig.text(u"ConflictCount"_s), u"0"_s);
    EXPECT_TRUE(rig.item(u"NoConflictsLeft"_s)->isVisible());
    if (page.finishButton.isEmpty()) {
        EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), u"M  a.txt"_s);
        return;
    }
    ASSERT_TRUE(rig.click(page.finishButton));
    ASSERT_TRUE(runUntil([&] { return inProgress(folder).isEmpty(); })) << inProgress(folder).join(u' ').toStdString();
    ASSERT_TRUE(settled(merge));
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
}

TEST_P(OperationPages, HaveTheirSidebarEntryWithItsCount)
{
    const PageCase& page = GetParam();
    MergeRig merge(folder);
    ViewRig sidebar(u"OperationEntries"_s, { { u"shell"_s, QVariant::fromValue<QObject*>(merge.shell.shell.get()) } },
        QSize(260, 300));
    sidebar.settle();

    QStringList shown;
    for (const QString& entry : { u"MergeButton"_s, u"RebaseButton"_s, u"PickButton"_s, u"ConflictsButton"_s })
        if (sidebar.item(entry)->isVisible())
            shown.append(entry);
    EXPECT_EQ(shown, QStringList { page.entryButton });
    EXPECT_EQ(sidebar.text(page.entryButton), page.entryText);
    EXPECT_TRUE(sidebar.item(page.entryPill)->isVisible());
    EXPECT_EQ(sidebar.text(page.entryPill), page.entryCount);
    ASSERT_TRUE(sidebar.click(page.entryButton));
    EXPECT_TRUE(sidebar.item(page.entryButton)->property("active").toBool());
}

// The stops that can be aborted (the stash conflicts have nothing to abort).
class AbortedPages : public OperationPages { };

TEST_P(AbortedPages, AbortAsksInPlaceAndEndsTheOperation)
{
    const PageCase& page = GetParam();
    MergeRig merge(folder);
    const QString before = folder.git({ u"rev-parse"_s, u"HEAD"_s }).text();
    ViewRig rig(page.view, pageOf(merge, page.state), QSize(1100, 800));
    rig.settle();

    EXPECT_EQ(rig.text(page.abortButton), page.abortText);
    ASSERT_TRUE(rig.click(page.abortButton));
    rig.settle();
    EXPECT_FALSE(rig.item(page.abortButton)->isVisible());
    EXPECT_FALSE(rig.item(page.finishButton)->isVisible());
    EXPECT_FALSE(rig.item(u"MergeMarkersNotice"_s)->isVisible());
    ASSERT_TRUE(rig.click(page.confirmButton));
    ASSERT_TRUE(runUntil([&] { return inProgress(folder).isEmpty(); })) << inProgress(folder).join(u' ').toStdString();
    ASSERT_TRUE(settled(merge));
    EXPECT_EQ(folder.git({ u"status"_s, u"--porcelain"_s }).text(), QString());
    if (page.state != RepositoryState::Rebasing) {
        EXPECT_EQ(folder.git({ u"rev-parse"_s, u"HEAD"_s }).text(), before);
    }
}

TEST(RebasePageTest, SkippingTheStoppedCommitEndsTheRebaseWithoutIt)
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, RepositoryState::Rebasing);
    MergeRig merge(folder);
    const QString onto = folder.git({ u"rev-parse"_s, u"other"_s }).text();
    ViewRig rig(u"RebaseView"_s, pageOf(merge, RepositoryState::Rebasing), QSize(1100, 800));
    rig.settle();

    ASSERT_TRUE(rig.click(u"SkipCommitButton"_s));
    ASSERT_TRUE(runUntil([&] { return inProgress(folder).isEmpty(); })) << inProgress(folder).join(u' ').toStdString();
    ASSERT_TRUE(settled(merge));
    EXPECT_EQ(folder.git({ u"rev-parse"_s, u"main"_s }).text(), onto);
    EXPECT_EQ(folder.git({ u"symbolic-ref"_s, u"--short"_s, u"HEAD"_s }).text(), u"main"_s);
}

const PageCase pageCases[] = {
    PageCase { .name = "rebase",
        .state = RepositoryState::Rebasing,
        .view = u"RebaseView"_s,
        .title = u"Rebase in progress"_s,
        .remaining = u"commit 1 of 1 stopped: 1 file is in conflict."_s,
        .useButton = u"UseYoursButton"_s,
        .useText = u"Use yours"_s,
        .yoursLine = u"ours"_s,
        .entryButton = u"RebaseButton"_s,
        .entryText = u"Rebase in progress"_s,
        .entryPill = u"RebaseStepCount"_s,
        .entryCount = u"1/1"_s,
        .finishButton = u"ContinueRebaseButton"_s,
        .finishText = u"Continue rebase"_s,
        .abortButton = u"RequestAbortRebaseButton"_s,
        .abortText = u"Abort rebase…"_s,
        .confirmButton = u"ConfirmAbortRebaseButton"_s },
    PageCase { .name = "cherry-pick",
        .state = RepositoryState::CherryPicking,
        .view = u"PickView"_s,
        .title = u"Cherry-pick in progress"_s,
        .remaining = u"1 file is in conflict. Resolve each, then finish the cherry-pick."_s,
        .useButton = u"UseOtherButton"_s,
        .useText = u"Use cherry-pick"_s,
        .yoursLine = u"ours"_s,
        .entryButton = u"PickButton"_s,
        .entryText = u"Cherry-pick in progress"_s,
        .entryPill = u"PickConflictCount"_s,
        .entryCount = u"1"_s,
        .finishButton = u"FinishPickButton"_s,
        .finishText = u"Finish cherry-pick"_s,
        .abortButton = u"RequestAbortPickButton"_s,
        .abortText = u"Abort cherry-pick…"_s,
        .confirmButton = u"ConfirmAbortPickButton"_s },
    PageCase { .name = "revert",
        .state = RepositoryState::Reverting,
        .view = u"PickView"_s,
        .title = u"Revert in progress"_s,
        .remaining = u"1 file is in conflict. Resolve each, then finish the revert."_s,
        .useButton = u"UseOtherButton"_s,
        .useText = u"Use revert"_s,
        .yoursLine = u"third"_s,
        .entryButton = u"PickButton"_s,
        .entryText = u"Revert in progress"_s,
        .entryPill = u"PickConflictCount"_s,
        .entryCount = u"1"_s,
        .finishButton = u"FinishPickButton"_s,
        .finishText = u"Finish revert"_s,
        .abortButton = u"RequestAbortPickButton"_s,
        .abortText = u"Abort revert…"_s,
        .confirmButton = u"ConfirmAbortPickButton"_s },
    PageCase { .name = "stash conflicts",
        .state = RepositoryState::StashConflicts,
        .view = u"StashConflictsView"_s,
        .title = u"Conflict resolution"_s,
        .remaining
        = u"1 file is in conflict. A file is done once it is marked as resolved; nothing is finished afterwards."_s,
        .useButton = u"UseYoursButton"_s,
        .useText = u"Use stash"_s,
        .yoursLine = u"stashed"_s,
        .entryButton = u"ConflictsButton"_s,
        .entryText = u"Conflicts"_s,
        .entryPill = u"StashConflictCount"_s,
        .entryCount = u"1"_s },
};

INSTANTIATE_TEST_SUITE_P(Stops, OperationPages, testing::ValuesIn(pageCases), CaseName());
// The first three: the stash conflicts have nothing to abort.
INSTANTIATE_TEST_SUITE_P(Stops, AbortedPages, testing::ValuesIn(pageCases, pageCases + 3), CaseName());

} // namespace
} // namespace Orvo::Tests

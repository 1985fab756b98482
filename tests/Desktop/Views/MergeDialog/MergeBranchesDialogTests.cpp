// The merge and rebase dialog alone over the real view models of a repository with a feature branch, a clashing
// branch and a remote, driven by real keys and clicks: the source chosen with the keyboard, the message and the
// confirm button following it, swap refused for a remote source, the switch to the rebase side, Escape, and a merge
// and a rebase confirmed by a click, changed files blocking the merge until they are reviewed, and the offered
// branches, the preview's incoming commit and a clash's file as the view shows them.

#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Shell/PickerRig.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class MergeBranchesDialogTest : public testing::Test {
protected:
    MergeBranchesDialogTest()
    {
        folder.git({ u"branch"_s, u"feature"_s });
        folder.commitFile(u"a.txt"_s, "main\n", u"Main edit"_s);
        folder.git({ u"switch"_s, u"--quiet"_s, u"feature"_s });
        folder.commitFile(u"b.txt"_s, "b\n", u"Feature work"_s);
        folder.git({ u"switch"_s, u"--quiet"_s, u"main"_s });
        folder.git({ u"remote"_s, u"add"_s, u"origin"_s, origin.root() });
        folder.git({ u"push"_s, u"--quiet"_s, u"origin"_s, u"feature"_s });
        folder.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
        pickers = std::make_unique<PickerRig>(folder);
        dialog = pickers->features().dialogs.mergeDialog;
        rig = std::make_unique<ViewRig>(u"MergeBranchesDialog"_s,
            QVariantMap { { u"viewModel"_s, QVariant::fromValue<QObject*>(dialog) } }, QSize(900, 760));
        rig->settle();
    }

    ViewModels::MergeDraft& draft() const { return *dialog->merge()->draft(); }
    bool shown() const { return rig->view().property("isOpen").toBool(); }
    // Opens the dialog as the tool bar does and waits for the focus in the source selector.
    void open()
    {
        PickerRig::run(dialog->openCommand());
        ASSERT_TRUE(runUntil([&] { return shown() && !draft().fromOptions().isEmpty(); }));
        ASSERT_TRUE(runUntil([&] { return rig->item(u"MergeFromSelector"_s)->hasActiveFocus(); }));
    }
    // Presses Down in the focused selector until the chosen name is the one given.
    void chooseWithKeys(const std::function<QString()>& chosen, const QString& name)
    {
        for (int step = 0; step < 8 && chosen() != name; ++step)
            rig->press(Qt::Key_Down);
        ASSERT_EQ(chosen(), name);
    }
    QString confirmText() const
    {
        QQuickItem* button = rig->item(u"ConfirmMergeButton"_s);
        return button->property("text").toString();
    }

    TestRepository folder = pickerRepository();
    TestRepository origin = TestRepository::bare();
    std::unique_ptr<PickerRig> pickers;
    ViewModels::MergeDialogViewModel* dialog = nullptr;
    std::unique_ptr<ViewRig> rig;
};

TEST_F(MergeBranchesDialogTest, KeysChooseTheSourceAndAClickMerges)
{
    EXPECT_FALSE(shown());
    open();
    EXPECT_EQ(rig->view().property("title").toString(), u"Merge branches"_s);
    EXPECT_EQ(rig->view().property("subtitle").toString(), u"Bring the commits of one branch into another."_s);
    EXPECT_EQ(rig->item(u"MergeFromSelector"_s)->property("displayText").toString(), u"Choose a branch"_s);
    EXPECT_EQ(rig->item(u"MergeIntoSelector"_s)->property("displayText").toString(), u"main"_s);
    EXPECT_EQ(confirmText(), u"Merge"_s);
    EXPECT_FALSE(rig->item(u"ConfirmMergeButton"_s)->isEnabled());
    EXPECT_FALSE(rig->item(u"MergePreviewCard"_s)->isVisible());

    chooseWithKeys([&] { return draft().fromName(); }, u"origin/feature"_s);
    rig->settle();
    EXPECT_FALSE(rig->item(u"MergeSwapButton"_s)->isEnabled());
    EXPECT_EQ(draft().message(), u"Merge remote-tracking branch 'origin/feature' into main"_s);

    for (int step = 0; step < 8 && draft().fromName() != u"feature"_s; ++step)
        rig->press(Qt::Key_Up);
    ASSERT_EQ(draft().fromName(), u"feature"_s);
    ASSERT_TRUE(runUntil([&] { return confirmText() == u"Merge feature into main"_s; }));
    rig->settle();
    EXPECT_TRUE(rig->item(u"MergeSwapButton"_s)->isEnabled());
    EXPECT_TRUE(rig->item(u"MergePreviewCard"_s)->isVisible());
    EXPECT_TRUE(rig->item(u"MergeCommitGraph"_s)->isVisible());
    EXPECT_FALSE(rig->item(u"FastForwardGraph"_s)->isVisible());
    EXPECT_EQ(rig->item(u"MergeMessageEditor"_s)->property("text").toString(), u"Merge branch 'feature' into main"_s);
    const QString mainBefore = folder.git({ u"rev-parse"_s, u"main"_s }).text();

    ASSERT_TRUE(rig->click(u"ConfirmMergeButton"_s));
    ASSERT_TRUE(runUntil([&] { return !shown(); }));
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%P"_s, u"main"_s }).text(),
        mainBefore + u' ' + folder.git({ u"rev-parse"_s, u"feature"_s }).text());
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%s"_s }).text(), u"Merge branch 'feature' into main"_s);
}

// The message holds at most 65,536 characters however it comes in: a paste past the cap keeps what was there and
// as much of the paste as fits, and the form holds what the editor shows.
TEST_F(MergeBranchesDialogTest, APasteStopsAtTheMessagesCapAndKeepsWhatWasThere)
{
    open();
    chooseWithKeys([&] { return draft().fromName(); }, u"feature"_s);
    QQuickItem* editor = rig->item(u"MergeMessageEditor"_s);
    ASSERT_TRUE(runUntil([&] { return editor->isVisible() && !draft().message().isEmpty(); }));
    rig->settle();
    const QString before = draft().message();
    ASSERT_TRUE(rig->click(u"MergeMessageEditor"_s));
    rig->press(Qt::Key_Home, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(70000, u'x'));
    rig->press(Qt::Key_V, Qt::ControlModifier);
    rig->settle();

    const QString shown = editor->property("text").toString();
    EXPECT_EQ(shown.size(), 65536);
    EXPECT_TRUE(shown.endsWith(before));
    EXPECT_EQ(shown.left(65536 - before.size()), QString(65536 - before.size(), u'x'));
    EXPECT_EQ(draft().message(), shown);

    // Full, a further paste changes nothing.
    rig->press(Qt::Key_End, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(u"more"_s);
    rig->press(Qt::Key_V, Qt::ControlModifier);
    rig->settle();
    EXPECT_EQ(editor->property("text").toString(), shown);
    EXPECT_EQ(draft().message(), shown);
}

TEST_F(MergeBranchesDialogTest, TheRebaseSegmentShowsTheRebasePaneAndAClickRebases)
{
    open();
    chooseWithKeys([&] { return draft().fromName(); }, u"feature"_s);
    ASSERT_TRUE(rig->click(u"ShowRebaseButton"_s));
    ASSERT_TRUE(runUntil([&] { return dialog->isRebase() && rig->item(u"RebasePane"_s)->isVisible(); }));
    EXPECT_FALSE(rig->item(u"MergePane"_s)->isVisible());
    EXPECT_FALSE(rig->item(u"ConfirmMergeButton"_s)->isVisible());
    EXPECT_EQ(rig->view().property("title").toString(), u"Rebase a branch"_s);
    EXPECT_EQ(rig->view().property("subtitle").toString(), u"Replay the commits of one branch on top of another."_s);
    // Merging into the current branch makes its source the base.
    EXPECT_EQ(rig->item(u"RebaseOntoSelector"_s)->property("displayText").toString(), u"feature"_s);
    ASSERT_TRUE(runUntil([&] {
        return rig->item(u"ConfirmRebaseButton"_s)->isEnabled()
            && rig->item(u"ConfirmRebaseButton"_s)->property("text").toString() == u"Rebase main onto feature"_s;
    }));
    // The base exists only here: the notice card's info icon, 17 wide, is in the colour of one's own work.
    QQuickItem* const localOnly = rig->item(u"RebaseLocalOnlyCard"_s);
    ASSERT_TRUE(runUntil([&] { return localOnly->isVisible(); }));
    QQuickItem* const localOnlyIcon = findItem(localOnly, u"MergeCardIcon"_s);
    ASSERT_NE(localOnlyIcon, nullptr);
    EXPECT_EQ(localOnlyIcon->property("foreground").value<QColor>(), Desktop::Theme::current().mineBrush());
    EXPECT_EQ(localOnlyIcon->width(), 17);

    // Escape cancels the side shown; the tool bar opens the dialog on the merge side again.
    ASSERT_TRUE(runUntil([&] { return rig->item(u"RebaseOntoSelector"_s)->hasActiveFocus(); }));
    rig->press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !shown(); }));
    open();
    EXPECT_TRUE(rig->item(u"MergePane"_s)->isVisible());
    ASSERT_TRUE(rig->click(u"ShowRebaseButton"_s));
    ASSERT_TRUE(runUntil([&] { return rig->item(u"RebasePane"_s)->isVisible(); }));
    ASSERT_TRUE(runUntil([&] { return rig->item(u"RebaseOntoSelector"_s)->hasActiveFocus(); }));
    chooseWithKeys([&] { return dialog->rebase()->draft()->ontoName(); }, u"feature"_s);
    ASSERT_TRUE(runUntil([&] { return rig->item(u"ConfirmRebaseButton"_s)->isEnabled(); }));

    ASSERT_TRUE(rig->click(u"ConfirmRebaseButton"_s));
    ASSERT_TRUE(runUntil([&] { return !shown(); }));
    EXPECT_EQ(folder.git({ u"log"_s, u"-1"_s, u"--format=%P"_s, u"main"_s }).text(),
        folder.git({ u"rev-parse"_s, u"feature"_s }).text());
}

TEST_F(MergeBranchesDialogTest, ChangedFilesBlockTheMergeAndReviewShowsThemInFileStatus)
{
    folder.write(u"a.txt"_s, "edited\n");
    ASSERT_TRUE(runUntil([&] {
        const auto& snapshot = pickers->repository().snapshot();
        return snapshot && snapshot->changedFiles() == 1 && !pickers->repository().isBusy();
    }));
    pickers->navigator().showHistory();
    open();
    chooseWithKeys([&] { return draft().fromName(); }, u"feature"_s);
    ASSERT_TRUE(runUntil([&] { return rig->item(u"MergeBlockedCard"_s)->isVisible(); }));
    rig->settle();
    EXPECT_TRUE(rig->item(u"MergeBlockedHint"_s)->isVisible());
    EXPECT_FALSE(rig->item(u"RebaseBlockedHint"_s)->isVisible());
    EXPECT_FALSE(rig->item(u"ConfirmMergeButton"_s)->isEnabled());
    EXPECT_TRUE(rig->item(u"MergeStashButton"_s)->isEnabled());

    ASSERT_TRUE(rig->click(u"MergeReviewButton"_s));
    ASSERT_TRUE(runUntil([&] { return !shown(); }));
    EXPECT_EQ(pickers->navigator().section(), Domain::WorkspaceSection::FileStatus);
    EXPECT_EQ(folder.read(u"a.txt"_s), "edited\n");
}

// The rows the form offers and the preview's commits and clashing paths reach the view as typed rows: the open list
// names every branch, the preview lists the incoming commit by its short id and subject, and a branch that clashes
// names the file the merge would stop on.
TEST_F(MergeBranchesDialogTest, TheListAndThePreviewShowTheOfferedBranchesTheIncomingCommitAndTheClashingFile)
{
    folder.git({ u"switch"_s, u"--quiet"_s, u"-c"_s, u"clash"_s, u"main~1"_s });
    folder.commitFile(u"a.txt"_s, "clash\n", u"Clashing edit"_s);
    folder.git({ u"switch"_s, u"--quiet"_s, u"main"_s });
    open();
    ASSERT_TRUE(runUntil([&] {
        return std::any_of(draft().fromOptions().begin(), draft().fromOptions().end(),
            [](const ViewModels::BranchRow& row) { return row.name() == u"clash"_s; });
    }));

    QQuickItem* selector = rig->item(u"MergeFromSelector"_s);
    rig->press(Qt::Key_Space);
    auto* popup = selector->property("popup").value<QObject*>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(runUntil([&] { return popup->property("opened").toBool(); }));
    rig->settle();
    const QStringList offered = shownTexts(popup->property("contentItem").value<QQuickItem*>());
    for (const QString& name : { u"feature"_s, u"origin/feature"_s, u"clash"_s })
        EXPECT_TRUE(offered.contains(name)) << name.toStdString();
    rig->press(Qt::Key_Escape);
    ASSERT_TRUE(runUntil([&] { return !popup->property("visible").toBool(); }));
    ASSERT_TRUE(shown());

    chooseWithKeys([&] { return draft().fromName(); }, u"feature"_s);
    ASSERT_TRUE(runUntil([&] { return rig->item(u"MergeCommitList"_s)->isVisible(); }));
    rig->settle();
    const QStringList commits = shownTexts(rig->item(u"MergeCommitList"_s));
    EXPECT_TRUE(commits.contains(u"Feature work"_s)) << commits.join(u" | "_s).toStdString();
    const QString featureId = folder.git({ u"rev-parse"_s, u"feature"_s }).text();
    EXPECT_TRUE(std::any_of(commits.begin(), commits.end(), [&](const QString& text) {
        return text.size() >= 7 && featureId.startsWith(text);
    })) << commits.join(u" | "_s).toStdString();

    // The branches are offered by name: the clashing one is above the feature branch.
    for (int step = 0; step < 8 && draft().fromName() != u"clash"_s; ++step)
        rig->press(Qt::Key_Up);
    ASSERT_EQ(draft().fromName(), u"clash"_s);
    ASSERT_TRUE(runUntil([&] { return rig->item(u"MergeConflictCard"_s)->isVisible(); }));
    rig->settle();
    EXPECT_TRUE(shownTexts(rig->item(u"MergeConflictCard"_s)).contains(u"a.txt"_s))
        << shownTexts(rig->item(u"MergeConflictCard"_s)).join(u" | "_s).toStdString();
}

} // namespace
} // namespace Orvo::Tests

// A dialog with a list, open over the history page of the composed window, keeps every click and key: a click on one
// of its rows lands in the dialog alone (the history's selection and the keyboard stay where they were), no window
// shortcut acts while the dialog has the keyboard, Tab and Down stay inside it, and Escape closes it with the keyboard
// back on the page.

#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"

#include <QQuickWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// A history longer than the page, with a remote.
TestRepository historyWithRemote()
{
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "one\n", u"First"_s);
    for (int commit = 0; commit < 40; ++commit)
        folder.git({ u"commit"_s, u"-q"_s, u"--allow-empty"_s, u"-m"_s, u"Step "_s + QString::number(commit) });
    folder.git({ u"remote"_s, u"add"_s, u"origin"_s, u"https://example.invalid/a.git"_s });
    return folder;
}

struct DialogCase {
    const char* name;
    // The overlay of the dialog, and the part of one of its rows that a person clicks.
    QString overlay;
    QString rowPart;
    // Which of those parts is clicked.
    int rowIndex;
    std::function<void(ViewModels::ShellViewModel&)> open;
};

[[maybe_unused]] void PrintTo(const DialogCase& test, std::ostream* out)
{
    *out << test.name;
}

void run(ViewModels::Command* command)
{
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->canExecute());
    command->execute();
}

class DialogInput : public testing::TestWithParam<DialogCase> {
protected:
    DialogInput()
        : folder(historyWithRemote())
    {
        rig.showWith(folder.root());
    }
    QQuickWindow& window() const { return rig.window().window(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const { pressKey(window(), key, modifiers); }
    testing::AssertionResult focusIsIn(const QString& part) const { return rig.focusIsIn(part); }

    TestRepository folder;
    ShellWindowRig rig;
};

TEST_P(DialogInput, ARowClickAndTheWindowsShortcutsStayInTheDialog)
{
    const DialogCase& test = GetParam();
    press(Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(rig.shell().showsHistory());
    ViewModels::HistoryViewModel& history = *rig.shell().history();
    ASSERT_TRUE(runUntil([&] { return history.commits()->rowCount() > 30; }));
    history.setSelectedIndex(3);
    settleWindow(window());
    ASSERT_TRUE(focusIsIn(u"HistoryView"_s));
    test.open(rig.shell());
    QQuickItem* overlay = rig.item(test.overlay);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
    settleWindow(window());
    QList<QQuickItem*> rows;
    ASSERT_TRUE(runUntil([&] {
        rows = findItems(overlay, test.rowPart);
        return rows.size() > test.rowIndex && rows.at(test.rowIndex)->isVisible();
    }));
    ASSERT_TRUE(focusIsIn(test.overlay));

    ASSERT_TRUE(click(rows.at(test.rowIndex), test.rowPart));
    EXPECT_EQ(history.selectedIndex(), 3);
    EXPECT_TRUE(focusIsIn(test.overlay));

    // No window shortcut acts: not the stash, the merge or a section.
    press(Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    press(Qt::Key_1, Qt::ControlModifier);
    settleWindow(window());
    EXPECT_FALSE(rig.item(u"StashOverlay"_s)->isVisible());
    EXPECT_FALSE(rig.item(u"MergeBranchesOverlay"_s)->isVisible());
    EXPECT_TRUE(rig.shell().showsHistory());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(focusIsIn(test.overlay));

    // Tab and Down go round inside the dialog.
    for (int step = 0; step < 6; ++step)
        press(Qt::Key_Tab);
    press(Qt::Key_Down);
    EXPECT_TRUE(focusIsIn(test.overlay));
    EXPECT_EQ(history.selectedIndex(), 3);

    press(Qt::Key_Escape);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(focusIsIn(u"HistoryView"_s));
    EXPECT_EQ(history.selectedIndex(), 3);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogInput,
    testing::Values(
        DialogCase { "EditCommits", u"RewriteOverlay"_s, u"RewriteSubject"_s, 1,
            [](ViewModels::ShellViewModel& shell) { run(shell.dialogs().rewrite->requestRewriteCommand()); } },
        DialogCase { "Remotes", u"RemotesOverlay"_s, u"RemoteName"_s, 0,
            [](ViewModels::ShellViewModel& shell) { run(shell.dialogs().remoteSettings->openCommand()); } },
        DialogCase { "RepositoryDetails", u"RepositoryDetailsOverlay"_s, u"DetailsName"_s, 0,
            [](ViewModels::ShellViewModel& shell) { run(shell.dialogs().repositoryDetails->openCommand()); } }),
    [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests

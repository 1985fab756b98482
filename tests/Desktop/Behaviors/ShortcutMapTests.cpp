// The main window's shortcuts on a real offscreen window over a head-less shell with a real repository: which command
// each gesture means where, the section keys with their focus steps, a focused element that keeps its keys, and the
// shortcuts standing back while the focus is in an overlay popup.

#include "Desktop/Behaviors/ShortcutMap.h"

#include "Desktop/Behaviors/BehaviorRig.h"
#include "Desktop/Views/ShellShortcuts.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/CommitViewModel.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>

namespace Orvo::Tests {
namespace {

using Desktop::ShortcutMap;
using Domain::WorkspaceSection;
using namespace Qt::StringLiterals;

// A field that takes typing, an item that keeps F5 for itself, and a popup with a field of its own.
const QString shortcutWindow = uR"(
Window {
    width: 400; height: 300; visible: true
    TextField { objectName: "Field"; x: 10; y: 10; width: 120 }
    Item {
        objectName: "KeepsF5"; x: 10; y: 60; width: 50; height: 20; activeFocusOnTab: true
        Keys.onPressed: (event) => { event.accepted = event.key === Qt.Key_F5 }
    }
    Popup {
        objectName: "Menu"; x: 200; y: 10; width: 150; height: 100
        TextField { objectName: "PopupField"; width: 120 }
    }
}
)"_s;

class ShortcutMapTest : public ::testing::Test {
protected:
    ShortcutMapTest()
    {
        repository.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        shell.open(repository.root());
        view.window().requestActivate();
        map = ShortcutMap::install(view.window(), Desktop::shellShortcuts([this] { return shell.shell.get(); }),
            ShortcutMap::FocusSteps { .fileList = [this] { steps.append(u"file list"_s); },
                .historyList = [this] { steps.append(u"history list"_s); },
                .historySearch = [this] { steps.append(u"history search"_s); },
                .commitEditor = [this] { steps.append(u"commit editor"_s); } });
    }

    void focus(const QString& name) { view.named(name).forceActiveFocus(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        pressKey(view.window(), key, modifiers);
        runQueued();
    }

    TestRepository repository;
    HeadlessShell shell;
    BehaviorView view { shortcutWindow };
    ShortcutMap* map = nullptr;
    QStringList steps;
};

// Which command each gesture means, on the repository list and elsewhere.
TEST_F(ShortcutMapTest, EachGestureMeansItsCommandWhereItsConditionHolds)
{
    ViewModels::ShellViewModel& vm = *shell.shell;
    struct Expected {
        QKeyCombination gesture;
        ViewModels::Command* onList;
        ViewModels::Command* elsewhere;
    };
    const Expected table[] = {
        { QKeyCombination(Qt::ControlModifier, Qt::Key_O), vm.openCommand(), vm.openCommand() },
        { QKeyCombination(Qt::Key_F5), shell.catalog.refreshCatalogCommand(), vm.refreshCommand() },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_W), nullptr, vm.closeRepositoryCommand() },
        { QKeyCombination(Qt::Key_Escape), vm.cancelCommand(), vm.cancelCommand() },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F), nullptr, vm.sync()->fetchCommand() },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_L), nullptr, vm.sync()->pullCommand() },
        { QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P), nullptr, vm.sync()->pushCommand() },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Return), nullptr, shell.current.commit->commitCommand() },
        { QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter), nullptr,
            shell.current.commit->commitCommand() },
        { QKeyCombination(Qt::ControlModifier, Qt::Key_Comma), shell.catalog.requestSettingsCommand(),
            shell.catalog.requestSettingsCommand() },
    };
    for (const Expected& row : table) {
        const std::string name = QKeySequence(row.gesture).toString().toStdString();
        shell.navigator.showFileStatus();
        EXPECT_EQ(map->resolve(row.gesture), row.elsewhere) << name;
        shell.navigator.showRepositories();
        EXPECT_EQ(map->resolve(row.gesture), row.onList) << name << " on the repository list";
    }
}

// Ctrl+2, Ctrl+1, Ctrl+3 and Ctrl+F switch the section before the focused field sees them and then move the focus;
// Ctrl+W closes the repository; F5 kept by the focused element does not refresh.
TEST_F(ShortcutMapTest, SectionKeysSwitchAndFocusAndBindingsActWhenTheFocusedElementLeavesTheKey)
{
    focus(u"Field"_s);
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::History);
    press(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::FileStatus);
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::Search);
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::Search);
    EXPECT_EQ(steps, (QStringList { u"history list"_s, u"file list"_s, u"history search"_s, u"history search"_s }));
    EXPECT_EQ(view.named<QObject>(u"Field"_s).property("text").toString(), QString());

    // Refresh runs from F5 unless the focused element keeps F5.
    QSignalSpy reads(&shell.repository(), &Application::Repository::isReadingChanged);
    focus(u"KeepsF5"_s);
    press(Qt::Key_F5);
    EXPECT_EQ(reads.count(), 0);
    focus(u"Field"_s);
    press(Qt::Key_F5);
    ASSERT_TRUE(runUntil([&] { return reads.count() >= 2 && !shell.repository().isBusy(); }));
    EXPECT_TRUE(shell.repository().hasRepository());

    press(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([this] { return !shell.repository().hasRepository(); }));
    EXPECT_EQ(shell.workbench.session().path(), std::nullopt);
}

// Ctrl+Enter commits only on the file status section. Ctrl+K, ahead of the focused field (which would take it as a
// deletion), shows the file status section and then moves the focus to the commit message; with nothing to prepare
// (a write runs) it does neither.
TEST_F(ShortcutMapTest, CtrlEnterCommitsOnFileStatusOnlyAndCtrlKPreparesTheCommit)
{
    shell.navigator.showHistory();
    EXPECT_EQ(map->resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_Return)), nullptr);
    shell.navigator.showSearch();
    EXPECT_EQ(map->resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_Return)), nullptr);

    focus(u"Field"_s);
    for (const char character : { 'a', 'b', 'c' })
        QTest::keyClick(&view.window(), character);
    QTest::keyClick(&view.window(), Qt::Key_Home);
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_EQ(steps, QStringList { u"commit editor"_s });
    EXPECT_EQ(view.named<QObject>(u"Field"_s).property("text").toString(), u"abc"_s);

    steps.clear();
    shell.navigator.showHistory();
    shell.repository().setIsWriting(true);
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::History);
    shell.repository().setIsWriting(false);
}

// While a popup drawn in the window's overlay has the focus, none of the shortcuts act.
TEST_F(ShortcutMapTest, NothingActsWhileThePopupHasTheFocus)
{
    QObject& menu = view.named<QObject>(u"Menu"_s);
    QMetaObject::invokeMethod(&menu, "open");
    runQueued();
    focus(u"PopupField"_s);
    ASSERT_TRUE(ShortcutMap::covered(view.window()));
    press(Qt::Key_2, Qt::ControlModifier);
    press(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(shell.navigator.section(), WorkspaceSection::FileStatus);
    EXPECT_TRUE(shell.repository().hasRepository());
    EXPECT_EQ(map->resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_O)), nullptr);
    EXPECT_TRUE(steps.isEmpty());

    focus(u"Field"_s);
    EXPECT_FALSE(ShortcutMap::covered(view.window()));
}

// The map works on the commands it is handed, whoever hands them: a key acts through the command given for it, a key
// whose command is left out does nothing and stays with the window, and the section keys switch only through theirs.
TEST(ShortcutMapCommandsTest, AKeyActsThroughTheCommandHandedOverAndDoesNothingWithoutOne)
{
    BehaviorView view { shortcutWindow };
    view.window().requestActivate();
    QStringList ran;
    ViewModels::RelayCommand open([&ran] { ran.append(u"open"_s); });
    ViewModels::RelayCommand history([&ran] { ran.append(u"history"_s); });
    ShortcutMap::Commands commands { .section = WorkspaceSection::History, .open = &open, .showHistory = &history };
    QStringList steps;
    ShortcutMap* map = ShortcutMap::install(
        view.window(), [&commands] { return commands; },
        ShortcutMap::FocusSteps { .historyList = [&steps] { steps.append(u"history list"_s); } });
    view.named(u"Field"_s).forceActiveFocus();

    EXPECT_EQ(map->resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_O)), &open);
    EXPECT_EQ(map->resolve(QKeyCombination(Qt::Key_F5)), nullptr);
    pressKey(view.window(), Qt::Key_O, Qt::ControlModifier);
    pressKey(view.window(), Qt::Key_F5);
    pressKey(view.window(), Qt::Key_2, Qt::ControlModifier);
    pressKey(view.window(), Qt::Key_1, Qt::ControlModifier);
    runQueued();
    EXPECT_EQ(ran, (QStringList { u"open"_s, u"history"_s }));
    EXPECT_EQ(steps, QStringList { u"history list"_s });

    // On the repository list the commands it has no use for mean nothing.
    commands.section = WorkspaceSection::Repositories;
    commands.closeRepository = &open;
    EXPECT_EQ(map->resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_W)), nullptr);
    commands.section = WorkspaceSection::FileStatus;
    EXPECT_EQ(map->resolve(QKeyCombination(Qt::ControlModifier, Qt::Key_W)), &open);
}

} // namespace
} // namespace Orvo::Tests

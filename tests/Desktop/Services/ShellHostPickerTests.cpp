// The shell host's pickers and the settings window on a real offscreen window: what each picker is asked, what its
// answer becomes, the folder picker's two failures, and focus given back to where it was.

#include "Desktop/Services/HostRig.h"

#include "Application/Live/LayoutPreferences.h"
#include "Desktop/Composition/AccountServicePort.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// The message of a logic error; "none" without a failure; anything else fails the test.
QString logicErrorOf(const std::exception_ptr& failure)
{
    if (!failure)
        return u"none"_s;
    try {
        std::rethrow_exception(failure);
    } catch (const std::logic_error& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        ADD_FAILURE() << "not a logic error";
    }
    // ADD_FAILURE records the failure but does not leave the function, so this line is reached
    // after it. The empty text matches no row of the table below, which expects either "none" or a
    // message.
    return QString();
}

// One answer of the folder picker and what the host makes of it. The folder is compared only in
// the rows whose failure is "none".
struct FolderCase {
    const char* name;
    bool canPickFolders;
    QList<QUrl> answer;
    std::optional<QString> folder;
    QString failure;
};

TEST(ShellHostPickerTest, TheFolderPickerFailsForWhatItCannotUseAndGivesFocusBackEveryTime)
{
    const FolderCase cases[] = {
        { "a local folder", true, { QUrl::fromLocalFile(u"/tmp/my work"_s) }, u"/tmp/my work"_s, u"none"_s },
        { "cancelled", true, {}, std::nullopt, u"none"_s },
        { "not local", true, { QUrl(u"https://example.com/share/work"_s) }, std::nullopt,
            u"Only local folders are supported."_s },
        { "no folder picker", false, {}, std::nullopt, u"Folder picking is unavailable."_s },
    };
    HostRig rig;
    rig.show();
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog's item takes focus during each pick, so every round starts again from the
        // file list; otherwise a round could inherit the focus the last one left.
        rig.files->forceActiveFocus();
        rig.storage.calls.clear();
        rig.storage.folders = c.canPickFolders;
        rig.storage.folderAnswer = c.answer;

        const Settled<std::optional<QString>> picked = awaitOnThisThread(rig.host.pickFolderAsync());

        EXPECT_EQ(logicErrorOf(picked.failure), c.failure);
        // The value is an optional within an optional: the outer one is filled when the task ended
        // without failure, the inner one when a folder was picked. Reading the outer one after a
        // failure would throw.
        if (!picked.failure) {
            EXPECT_EQ(picked.value.value(), c.folder);
        }
        // Without folder support the call list has to stay empty: the host must ask canPickFolders
        // before it opens a picker.
        EXPECT_EQ(rig.storage.calls, c.canPickFolders ? QStringList { u"folder: Choose a folder"_s } : QStringList {});
        EXPECT_TRUE(rig.files->hasActiveFocus());
    }
}

TEST(ShellHostPickerTest, TheSavePickerSuggestsTheNameAndAsksBeforeOverwriting)
{
    HostRig rig;
    // Each answer of the picker with the path expected from it. A remote URL gives no path, just
    // as cancelling does, whereas the folder picker fails for one.
    const std::pair<std::optional<QUrl>, std::optional<QString>> answers[] = {
        { QUrl::fromLocalFile(u"/tmp/kept/a (0123456).txt"_s), u"/tmp/kept/a (0123456).txt"_s },
        { std::nullopt, std::nullopt },
        { QUrl(u"sftp://example.com/a.txt"_s), std::nullopt },
    };
    for (const auto& [answer, path] : answers) {
        SCOPED_TRACE(answer ? answer->toString().toStdString() : "cancelled");
        rig.storage.calls.clear();
        rig.storage.saveAnswer = answer;

        const Settled<std::optional<QString>> picked
            = awaitOnThisThread(rig.host.pickSaveFileAsync(u"a (0123456).txt"_s));

        // The outer value() throws when the task failed, so a failure cannot pass for a cancelled
        // pick.
        EXPECT_EQ(picked.value.value(), path);
        EXPECT_EQ(rig.storage.calls,
            QStringList { u"save: Save this version | a (0123456).txt | asks before overwriting"_s });
    }
}

TEST(ShellHostPickerTest, TheGitPickerLooksForAFileNamedGit)
{
    HostRig rig;
    // The first row answers two files: only the first, "/opt/git 2/bin/git", becomes the path.
    const std::pair<QList<QUrl>, std::optional<QString>> answers[] = {
        { { QUrl::fromLocalFile(u"/opt/git 2/bin/git"_s), QUrl::fromLocalFile(u"/usr/bin/git"_s) },
            u"/opt/git 2/bin/git"_s },
        { {}, std::nullopt },
        { { QUrl(u"https://example.com/git"_s) }, std::nullopt },
    };
    for (const auto& [answer, path] : answers) {
        SCOPED_TRACE(answer.isEmpty() ? "cancelled" : answer.front().toString().toStdString());
        rig.storage.calls.clear();
        rig.storage.openAnswer = answer;

        const Settled<std::optional<QString>> picked = awaitOnThisThread(rig.host.pickGitAsync());

        EXPECT_EQ(picked.value.value(), path);
        EXPECT_EQ(rig.storage.calls, QStringList { u"open: Choose git | Git (git)"_s });
    }
}

// Settings windows as the settings view would build them: a window with a field that takes focus. The button that
// asked for it has taken the main window's focus.
struct SettingsWindows {
    // The returned function captures this, so the struct has to outlive any window the host builds
    // with it.
    Desktop::SettingsWindowHost::WindowFactory factory()
    {
        return [this](Desktop::SettingsWindowHost& host, Application::LayoutPreferences* appearance) {
            ++built;
            QQuickItem* const button = focusableItem(host.owner(), u"SettingsButton"_s);
            // The button takes focus while the window is being built, yet the test below expects
            // it back on the file list. The host therefore has to note the focused item before it
            // calls the factory.
            button->forceActiveFocus();
            appearances.append(appearance);
            auto* window = new QQuickWindow();
            window->resize(100, 100);
            field = focusableItem(*window, u"Field"_s);
            // The field is the connection's context, so the connection ends with it. Focus is
            // asked for when the window shows, not when it is built.
            QObject::connect(window, &QWindow::visibleChanged, field, [this](bool visible) {
                if (visible)
                    field->forceActiveFocus();
            });
            return window;
        };
    }
    int built = 0;
    QList<Application::LayoutPreferences*> appearances;
    // Deleting the window deletes the field too; the QPointer is then null instead of dangling.
    QPointer<QQuickItem> field;
};

TEST(ShellHostSettingsTest, OneSettingsWindowAtATimeAndTheAccountsAreReadAgainAfterIt)
{
    HostRig rig;
    rig.show();
    SettingsWindows windows;
    rig.settings.setWindowFactory(windows.factory());
    QSignalSpy edited(&rig.shell.workbench, &Application::Workbench::accountsEdited);

    // Not completed yet: without an account service no window opens.
    const Settled<void> early = awaitOnThisThread(rig.host.showSettingsAsync());
    EXPECT_FALSE(early.failure);
    EXPECT_EQ(windows.built, 0);
    EXPECT_EQ(edited.count(), 0);

    rig.settings.setAccountService(rig.shell.rig.shell.accountPort);
    // The task is kept rather than awaited here: it ends only after the window closes, which this
    // test does further down.
    QCoro::Task<> showing = rig.host.showSettingsAsync();
    ASSERT_TRUE(runUntil([&rig] { return rig.settings.openWindow() && rig.settings.openWindow()->isVisible(); }));
    QQuickWindow* const open = rig.settings.openWindow();
    // The raw pointer dangles once the window is deleted; this one turns null and so shows the
    // deletion.
    const QPointer<QQuickWindow> watched(open);
    EXPECT_EQ(open->transientParent(), &rig.window);
    EXPECT_EQ(open->modality(), Qt::WindowModal);
    EXPECT_EQ(windows.appearances, QList<Application::LayoutPreferences*> { &rig.shell.workbench.layout() });

    // A second request only brings the open window forward.
    const Settled<void> second = awaitOnThisThread(rig.host.showSettingsAsync());
    EXPECT_FALSE(second.failure);
    // The second request has ended while the first still waits for the window to close.
    EXPECT_FALSE(showing.isReady());
    EXPECT_EQ(windows.built, 1);
    EXPECT_EQ(edited.count(), 0);

    open->close();
    const Settled<void> shown = awaitOnThisThread(std::move(showing));
    EXPECT_FALSE(shown.failure);
    // Two requests shared one window, so closing it announces the accounts once.
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(rig.settings.openWindow(), nullptr);
    EXPECT_TRUE(watched.isNull()) << "the closed window is deleted";
    // An item has active focus only while its window is active, and activation arrives through the
    // event loop, hence the wait.
    rig.window.requestActivate();
    EXPECT_TRUE(runUntil([&rig] { return rig.files->hasActiveFocus(); }));
}

// When the item that had focus cannot take it back, the actions bar's More button gets it.
TEST(ShellHostSettingsTest, FocusGoesToTheMoreButtonWhenItsItemIsGone)
{
    HostRig rig;
    // Made before show(), which focuses the file list, so this item can only gain focus later,
    // from the host.
    QQuickItem* const more = focusableItem(rig.window, u"MoreButton"_s);
    rig.show();
    SettingsWindows windows;
    rig.settings.setWindowFactory(windows.factory());
    rig.settings.setAccountService(rig.shell.rig.shell.accountPort);

    QCoro::Task<> showing = rig.host.showSettingsAsync();
    ASSERT_TRUE(runUntil([&rig] { return rig.settings.openWindow() && rig.settings.openWindow()->isVisible(); }));
    // Deleted while the settings window is open, after the host has noted it as the item to return
    // to.
    delete rig.files;
    rig.files = nullptr;
    rig.settings.openWindow()->close();
    awaitOnThisThread(std::move(showing));
    rig.window.requestActivate();

    EXPECT_TRUE(runUntil([more] { return more->hasActiveFocus(); }));
}

TEST(SettingsWindowHostTest, WithoutAWindowToBuildNothingIsShown)
{
    HostRig rig;
    // With the account service set, the missing window factory is the only reason left for the
    // answer false.
    rig.settings.setAccountService(rig.shell.rig.shell.accountPort);
    const Settled<bool> shown = awaitOnThisThread(rig.settings.showSettingsAsync(nullptr));
    EXPECT_EQ(shown.value, std::optional<bool>(false));
    EXPECT_EQ(rig.settings.openWindow(), nullptr);
}

} // namespace
} // namespace Orvo::Tests

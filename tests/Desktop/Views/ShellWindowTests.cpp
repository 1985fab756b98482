// Whole-window journeys: the composed shell of one run in its main window, offscreen, driven by real clicks.

#include "Desktop/Behaviors/ShortcutMap.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Desktop/Views/WindowParts.h"
#include "Support/GitMachine.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace Orvo::Tests::ShellWindowTests {
namespace {

// The first frame comes before the shell starts: it shows the welcome pane and the ready status.
TEST(ShellWindow, ItsFirstFrameShowsTheWelcomePaneWithTheStatusBarReady)
{
    // The rig composes the shell without showing its window, so the test can connect to the window
    // before anything is drawn.
    ShellWindowRig rig;
    QQuickWindow& window = rig.window().window();
    // Both stay empty until a frame has been swapped, which lets the wait below tell "no frame
    // yet" from "a frame without texts".
    std::optional<QStringList> firstFrame;
    std::optional<Domain::WorkspaceSection> sectionAtFirstFrame;
    // Ends the connection with the test, so a frame swapped while the rig winds down writes nothing.
    const QObject context;
    // Only the first swap is recorded, since later frames may already show the started shell.
    // Texts and section are read in the same call, so they describe the same moment.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &context, [&] {
        if (!firstFrame) {
            firstFrame = shownTexts(window.contentItem());
            sectionAtFirstFrame = rig.shell().navigator()->section();
        }
    });
    // Shown only after the connection is made; the other way round the first swap could be missed
    // and a later frame taken for it.
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return firstFrame.has_value(); }));
    EXPECT_EQ(window.title(), QStringLiteral("Orvo - Git Client"));
    EXPECT_EQ(window.minimumSize(), QSize(880, 580));
    EXPECT_EQ(sectionAtFirstFrame, Domain::WorkspaceSection::FileStatus);
    for (const QString& expected : { QStringLiteral("A clear view of your changes"),
             QStringLiteral(
                 "Open an existing Git repository to see your branch, staged files and working tree changes."),
             QStringLiteral("Open repository…"), QStringLiteral("Local files · no account required"),
             QStringLiteral("Ready · Open a local repository to begin") })
        EXPECT_TRUE(firstFrame->contains(expected))
            << expected.toStdString()
            << " is not shown; shown: " << firstFrame->join(QStringLiteral(" | ")).toStdString();

    // The window draws its theme's surface.
    const QImage shot = window.grabWindow();
    // A failed grab gives a null image, which has no pixel to read.
    ASSERT_FALSE(shot.isNull());
    // The sample lies three pixels in from the right edge at half height: an image of 880 by 580
    // is read at (877, 290), where only the window's ground is drawn.
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() / 2), window.color());
}

// With nothing to restore, the started shell shows the repository list and its tool bar.
TEST(ShellWindow, WithNothingToRestoreTheStartShowsTheRepositoryList)
{
    ShellWindowRig rig;
    rig.composition->show();
    // The shell stands in FileStatus until it has started, so reaching Repositories also proves
    // that the start has run.
    ASSERT_TRUE(runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }));
    // The section is the navigator's state; a turn of the event loop lets the items follow it
    // before their texts are read.
    QCoreApplication::processEvents();
    const QStringList texts = shownTexts(rig.window().window().contentItem());
    for (const QString& expected :
        { QStringLiteral("Open"), QStringLiteral("New"), QStringLiteral("Delete"), QStringLiteral("Refresh"),
            QStringLiteral(
                "Select a repository to open it. Add a local repository with New or clone one from an account.") })
        EXPECT_TRUE(texts.contains(expected))
            << expected.toStdString() << " is not shown; shown: " << texts.join(QStringLiteral(" | ")).toStdString();
    // The list is searched for a whole text, so a longer sentence with "Back" in it would not
    // count.
    EXPECT_FALSE(texts.contains(QStringLiteral("Back")));
    EXPECT_FALSE(texts.contains(QStringLiteral("A clear view of your changes")));
    EXPECT_FALSE(rig.item(QStringLiteral("PickerOpenButton"))->isEnabled());
}

// The road of a first run: "Open repository…" shows the repository list, "New" adds the folder the picker
// answers and selects it, "Open" opens it into the shell.
TEST(ShellWindow, ARepositoryAddedFromTheListOpensIntoTheShell)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    ShellWindowRig rig;
    // The rig's storage answers in place of a real folder dialog, so the answer has to be there
    // before "New" is clicked.
    rig.storage->folderAnswer = { QUrl::fromLocalFile(repository.root()) };
    rig.composition->show();
    // Returns the outcome instead of asserting it, so each caller can choose between ASSERT_TRUE
    // and EXPECT_TRUE.
    const auto shows = [&](Domain::WorkspaceSection section) {
        return runUntil([&] { return rig.shell().navigator()->section() == section; });
    };
    ASSERT_TRUE(shows(Domain::WorkspaceSection::Repositories));
    // The start has already moved on to the list. Going back to the file status without a
    // repository brings up the welcome pane, whose button is the first one clicked.
    rig.shell().navigator()->showFileStatus();
    QCoreApplication::processEvents();
    // The ASSERT macros return without a value, so this lambda may not have a result. A failed one
    // marks the test as failed and leaves the lambda.
    const auto click = [&](const char* name) {
        QQuickItem* button = rig.item(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        // The list is read again each time it is shown; its commands wait for the read.
        ASSERT_TRUE(runUntil([&] { return button->isVisible() && button->isEnabled(); })) << name;
        ASSERT_TRUE(rig.click(QLatin1String(name)));
    };

    click("WelcomeOpenButton");
    ASSERT_TRUE(shows(Domain::WorkspaceSection::Repositories));
    QCoreApplication::processEvents();
    click("NewRepositoryButton");
    ViewModels::CatalogState& state = *rig.composition->shell().catalog().state();
    // Adding the folder goes on after the click has returned; a selected row is the sign that the
    // picker has answered and the repository is in the list.
    ASSERT_TRUE(runUntil([&] { return state.selectedLocal() != nullptr; }));
    EXPECT_EQ(state.selectedLocal()->path(), repository.root());
    // Comparing the whole list of calls also proves that the picker was asked just once and that
    // no other dialog was opened.
    EXPECT_EQ(rig.storage->calls, QStringList { QStringLiteral("folder: Choose a folder") });
    click("PickerOpenButton");
    // The repository, the section and the end of the reading come at different moments, so each
    // has its own wait. The version text is read after the last of them.
    ASSERT_TRUE(runUntil([&] { return rig.shell().repository()->hasRepository(); }));
    ASSERT_TRUE(shows(Domain::WorkspaceSection::FileStatus));
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));
    EXPECT_TRUE(rig.item(QStringLiteral("GitVersionText"))->property("text").toString().startsWith(u"Git 2."));

    // With a repository open, the list offers Back to it.
    rig.shell().navigator()->showRepositories();
    click("BackButton");
    EXPECT_TRUE(shows(Domain::WorkspaceSection::FileStatus));
}

// The start itself opens a remembered repository, without a click. The path must be stored before
// the window is shown, because the start looks for it then.
TEST(ShellWindow, TheLastRepositoryOpensIntoTheShellWithItsStatusLineAndGitVersion)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    ShellWindowRig rig;
    rig.remember(repository.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return rig.shell().repository()->hasRepository(); }));
    // A repository can be present while its first reading still runs, so the texts wait for the
    // end of that too.
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));

    // Looks the item up on each call, so a polling caller sees the current text. The name must
    // exist in the window, for the result is used unchecked.
    const auto text = [&](const char* name) { return rig.item(QLatin1String(name))->property("text").toString(); };
    EXPECT_TRUE(text("GitVersionText").startsWith(QStringLiteral("Git 2."))) << text("GitVersionText").toStdString();
    // Compared with the status bar's own state, which shows that the text follows it. The next
    // check rules out that both still hold the sentence from before the opening.
    EXPECT_EQ(text("StatusText"), rig.shell().statusBar()->status());
    EXPECT_NE(text("StatusText"), QStringLiteral("Ready · Open a local repository to begin"));
    EXPECT_FALSE(rig.item(QStringLiteral("WelcomeOpenButton"))->isVisible());
    EXPECT_TRUE(rig.item(QStringLiteral("SidebarView"))->isVisible());
    // Watching may begin after the reading has ended, so this text is polled and not read once.
    EXPECT_TRUE(runUntil([&] { return text("LiveRefreshText") == QStringLiteral("Watching for changes"); }))
        << text("LiveRefreshText").toStdString();
}

// Makes a repository with one commit in a folder of the given name. The name reaches the window: a
// folder of 160 letters r gives the title bar that same text. Callers keep the result for as long
// as a rig uses its path.
TestRepository committedIn(const QString& name)
{
    TestRepository repository = TestRepository::inFolderNamed(name);
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    return repository;
}

// Waits for the section and gives false when it does not come in time, so the result must be
// checked.
bool showsSection(const ShellWindowRig& rig, Domain::WorkspaceSection section)
{
    return runUntil([&] { return rig.shell().navigator()->section() == section; });
}

// Both conditions are tested in one poll. Waiting for "not busy" alone could succeed before the
// opening has begun, and "has a repository" alone while it is still being read.
bool settledOpen(const ShellWindowRig& rig)
{
    return runUntil([&] { return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy(); });
}

// The key goes to the window and not to a named item, so the focused item or the window's
// shortcuts take it. Tests that press shortcuts activate the window first.
void pressInWindow(const ShellWindowRig& rig, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    pressKey(rig.window().window(), key, modifiers);
}

// The operation dialogs are not made for the first frame: once the restored repository is shown they are, each once,
// unasked; and a user's key that comes sooner makes none it does not open (a dialog is made as it opens).
TEST(ShellWindow, TheOperationDialogsAreMadeOnceTheRestoredRepositoryIsShownAndNotByAnEarlierKey)
{
    const TestRepository repository = committedIn(QStringLiteral("restored"));
    // Each round builds its own rig, so the dialogs are counted in a new window; only the
    // repository is shared.
    for (const bool keyFirst : { false, true }) {
        SCOPED_TRACE(keyFirst ? "a key first" : "unasked");
        ShellWindowRig rig;
        rig.remember(repository.root());
        const QQuickItem& root = *rig.window().window().contentItem();
        const QString name = QStringLiteral("CreateBranchOverlay");
        // No count can be -1, so a handler that never ran fails the check for 0 and is not
        // mistaken for "no dialog found".
        int atFirstFrame = -1;
        int afterTheKey = -1;
        // Connected before the window is shown, since the signal comes with the opening and would
        // otherwise be missed.
        QObject::connect(&rig.window(), &Desktop::MainWindow::opened, &rig.window(), [&] {
            atFirstFrame = itemsNamed(root, name);
            // The key is queued, so it is pressed in a later turn of the event loop, after the
            // signal's receivers have returned, and not in the middle of the opening.
            if (keyFirst)
                QMetaObject::invokeMethod(
                    &rig.window(),
                    [&] {
                        // Shift alone opens nothing, so a dialog found after it would have been
                        // made by the mere arrival of a key.
                        pressInWindow(rig, Qt::Key_Shift);
                        afterTheKey = itemsNamed(root, name);
                    },
                    Qt::QueuedConnection);
        });
        rig.composition->show();
        ASSERT_TRUE(settledOpen(rig));
        EXPECT_EQ(atFirstFrame, 0);
        // In the unasked round no key is pressed and the count is still -1.
        if (keyFirst) {
            EXPECT_EQ(afterTheKey, 0);
        }
        // One dialog stands for the set: once it is there the others must be too, so they are
        // counted without a wait. A count of exactly 1 also catches a dialog made twice.
        EXPECT_TRUE(runUntil([&] { return itemsNamed(root, name) == 1; }));
        for (const QString& overlay : Desktop::WindowParts::overlayNames())
            EXPECT_EQ(itemsNamed(root, overlay), 1) << overlay.toStdString();
    }
}

// Ctrl+W closes the open repository: the list shows without Back, and the next run does not open it again.
TEST(ShellWindow, ARepositoryClosedWithCtrlWStaysClosedAfterARestart)
{
    const TestRepository repository = committedIn(QStringLiteral("alpha"));
    // Declared outside the inner scope, so the folder outlives the first run and the second one
    // starts from what that run stored.
    QTemporaryDir data;
    {
        // This rig is gone at the end of the scope, so the two runs never use the data folder at
        // the same time.
        ShellWindowRig rig(data.path());
        rig.remember(repository.root());
        rig.composition->show();
        ASSERT_TRUE(settledOpen(rig));
        rig.window().window().requestActivate();
        pressInWindow(rig, Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
        // The section can change before the repository is let go, so the closing has a wait of its
        // own.
        ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->hasRepository(); }));
        QQuickItem* back = rig.item(QStringLiteral("BackButton"));
        // The button must exist and be hidden; a lookup that finds nothing would not prove that.
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->isVisible());
        EXPECT_TRUE(rig.item(QStringLiteral("RepositoriesView"))->isVisible());
    }
    ShellWindowRig restarted(data.path());
    restarted.composition->show();
    ASSERT_TRUE(showsSection(restarted, Domain::WorkspaceSection::Repositories));
    EXPECT_FALSE(restarted.shell().repository()->hasRepository());
    // No open repository is not enough: an empty session path shows that this run did not take up
    // a path at all.
    EXPECT_EQ(restarted.shell().session()->path(), std::nullopt);
}

// A repository opened from the list and closed with the Close button: the list shows without Back, and the next run
// does not open it again.
TEST(ShellWindow, ARepositoryOpenedFromTheListAndClosedWithTheCloseButtonStaysClosed)
{
    const TestRepository repository = committedIn(QStringLiteral("alpha"));
    QTemporaryDir data;
    {
        ShellWindowRig rig(data.path());
        // Nothing is remembered by hand here: whatever the next run finds comes from the shell's
        // own opening and closing.
        rig.storage->folderAnswer = { QUrl::fromLocalFile(repository.root()) };
        rig.composition->show();
        ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
        // The buttons exist before they can be used, so a click waits until its button is both
        // visible and enabled.
        const auto clickWhenReady = [&](const char* name) {
            QQuickItem* button = rig.item(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            ASSERT_TRUE(runUntil([&] { return button->isVisible() && button->isEnabled(); })) << name;
            ASSERT_TRUE(rig.click(QLatin1String(name)));
        };
        clickWhenReady("NewRepositoryButton");
        // No row is clicked in between, because "New" selects the repository it adds and that
        // enables "Open". The wait in the lambda covers the time the adding takes.
        clickWhenReady("PickerOpenButton");
        ASSERT_TRUE(settledOpen(rig));
        ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::FileStatus));
        clickWhenReady("CloseButton");
        ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
        ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->hasRepository(); }));
        EXPECT_FALSE(rig.item(QStringLiteral("BackButton"))->isVisible());
    }
    ShellWindowRig restarted(data.path());
    restarted.composition->show();
    ASSERT_TRUE(showsSection(restarted, Domain::WorkspaceSection::Repositories));
    EXPECT_FALSE(restarted.shell().repository()->hasRepository());
    EXPECT_EQ(restarted.shell().session()->path(), std::nullopt);
}

// Ctrl+O shows the list with Back while a repository is open; Back returns to the workspace.
TEST(ShellWindow, CtrlOShowsTheListWithBackAndBackReturnsToTheWorkspace)
{
    const TestRepository repository = committedIn(QStringLiteral("alpha"));
    ShellWindowRig rig;
    rig.remember(repository.root());
    rig.composition->show();
    ASSERT_TRUE(settledOpen(rig));
    rig.window().window().requestActivate();
    // Unlike Ctrl+W, this leaves the repository open, which is why Back is offered.
    pressInWindow(rig, Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
    QQuickItem* back = rig.item(QStringLiteral("BackButton"));
    ASSERT_TRUE(runUntil([&] { return back->isVisible() && back->isEnabled(); }));
    ASSERT_TRUE(rig.click(QStringLiteral("BackButton")));
    ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::FileStatus));
    EXPECT_TRUE(rig.shell().repository()->hasRepository());
    EXPECT_TRUE(rig.item(QStringLiteral("Workspace"))->isVisible());
}

// With the keyboard alone: Tab reaches the list's rows, Down and Enter open the second repository, F5 refreshes it
// and Ctrl+2 shows the history section, whose page is still an empty named part.
TEST(ShellWindow, KeyboardAloneOpensTheSecondRepositoryRefreshesItAndShowsHistory)
{
    const TestRepository alpha = committedIn(QStringLiteral("alpha"));
    const TestRepository beta = committedIn(QStringLiteral("beta"));
    ShellWindowRig rig;
    rig.composition->show();
    ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
    ViewModels::CatalogState& state = *rig.composition->shell().catalog().state();
    for (const TestRepository* repository : { &alpha, &beta }) {
        // The answer is set anew in each round, before the command asks for a folder. Settling the
        // command ends one adding before the next begins.
        rig.storage->folderAnswer = { QUrl::fromLocalFile(repository->root()) };
        ViewModels::LocalRepositoriesViewModel& local = *rig.composition->shell().catalog().local();
        ASSERT_TRUE(runUntil([&] { return local.addRepositoryCommand()->canExecute(); }));
        ShellWindowRig::settle(local.addRepositoryCommand()->executeAsync());
    }
    // Adding leaves a repository selected. With the selection cleared, the one checked below can
    // only come from the Down key.
    state.setSelectedLocal(nullptr);
    rig.window().window().requestActivate();
    QQuickItem* list = rig.item(QStringLiteral("LocalRepositoriesList"));
    ASSERT_NE(list, nullptr);
    // The number of stops before the list is left open. The limit of 12 makes a list that Tab
    // cannot reach fail the next check instead of looping forever.
    for (int tab = 0; tab < 12 && !list->hasActiveFocus(); ++tab)
        pressInWindow(rig, Qt::Key_Tab);
    ASSERT_TRUE(list->hasActiveFocus());
    pressInWindow(rig, Qt::Key_Down);
    ViewModels::LocalRepositoryList& rows = *rig.composition->shell().catalog().local()->localRows();
    // Rows count from 0, so rowAt(1) is the second: the keyboard enters at the first row and one
    // Down moves on to the next.
    ASSERT_EQ(state.selectedLocal(), rows.rowAt(1));
    // Taken from the row and not from beta, so the test does not depend on the order in which the
    // list shows the two.
    const QString second = rows.rowAt(1)->path();
    // Enter opens through this command, so it is pressed only once the command can run.
    ASSERT_TRUE(
        runUntil([&] { return rig.composition->shell().catalog().openSelectedRepositoryCommand()->canExecute(); }));
    pressInWindow(rig, Qt::Key_Return);
    ASSERT_TRUE(settledOpen(rig));
    // The same folder can be spelled in two ways, for example through a symbolic link to the
    // temporary folder. Canonical paths compare the folders themselves.
    EXPECT_EQ(QFileInfo(rig.shell().repository()->snapshot()->root).canonicalFilePath(),
        QFileInfo(second).canonicalFilePath());
    ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::FileStatus));

    // Made after the opening has settled, so it counts only what F5 causes: one change when the
    // reading starts and one when it ends, hence the 2 below.
    QSignalSpy reads(rig.shell().repository(), &Application::Repository::isReadingChanged);
    rig.window().window().contentItem()->forceActiveFocus();
    pressInWindow(rig, Qt::Key_F5);
    // "Not busy" alone would already hold before the refresh begins; the count proves that a
    // reading came and went.
    ASSERT_TRUE(runUntil([&] { return reads.count() >= 2 && !rig.shell().repository()->isBusy(); }));

    pressInWindow(rig, Qt::Key_2, Qt::ControlModifier);
    ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::History));
    QCoreApplication::processEvents();
    QQuickItem* history = rig.item(QStringLiteral("HistoryView"));
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isVisible());
    // The page shows its commit list with the keyboard in it.
    QQuickItem* commits = rig.item(QStringLiteral("HistoryList"));
    ASSERT_NE(commits, nullptr);
    EXPECT_TRUE(commits->isVisible());
    EXPECT_TRUE(runUntil([&] { return commits->hasActiveFocus(); }));
    EXPECT_EQ(rig.item(QStringLiteral("HistoryTitle"))->property("text").toString(), QStringLiteral("History"));
    EXPECT_FALSE(rig.item(QStringLiteral("Workspace"))->isVisible());
}

// A last repository whose folder is gone: the restore sentence, and the list.
TEST(ShellWindow, ALastRepositoryWhoseFolderIsGoneShowsTheRestoreSentenceAndTheList)
{
    // The temporary folder is real but "moved-away" is never made in it, so the remembered path
    // surely leads nowhere.
    QTemporaryDir gone;
    ShellWindowRig rig;
    rig.remember(gone.path() + QStringLiteral("/moved-away"));
    rig.composition->show();
    ASSERT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
    // The sentence is set apart from the change of section, so it is waited for separately.
    ASSERT_TRUE(runUntil([&] {
        return rig.shell().statusBar()->notice()
            == QStringLiteral("The last repository could not be restored. Open a folder to continue.");
    }));
    EXPECT_TRUE(rig.item(QStringLiteral("RepositoriesView"))->isVisible());
    EXPECT_FALSE(rig.shell().repository()->hasRepository());
}

// Without a usable git the start opens the git prompt and restores nothing.
TEST(ShellWindow, WithoutGitThePromptOpensAndNothingIsRestored)
{
    const TestRepository repository = committedIn(QStringLiteral("alpha"));
    // Nothing is installed on this machine, so the places handed to the rig hold no git.
    const GitMachine machine;
    ShellWindowRig rig(std::nullopt, machine.places());
    // The repository itself is sound, so only the want of a git can keep it from being restored.
    rig.remember(repository.root());
    rig.composition->show();
    ViewModels::GitSetupViewModel& git = *rig.shell().git();
    ASSERT_TRUE(runUntil([&] { return git.isOpen(); }));
    EXPECT_EQ(git.text(),
        QStringLiteral(
            "No Git was found on this computer. Install Git 2.43 or newer, or choose the git you already have."));
    // A restore that had been queued would get its turn here and be seen by the checks that
    // follow.
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.shell().session()->path(), std::nullopt);
    EXPECT_FALSE(rig.shell().repository()->isReading());
    // This status would betray a restore that was tried and failed.
    EXPECT_NE(rig.shell().statusBar()->status(), QStringLiteral("Repository could not be opened"));
    QQuickItem* overlay = rig.item(QStringLiteral("GitSetupOverlay"));
    ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
    EXPECT_EQ(rig.item(QStringLiteral("GitSetupText"))->property("text").toString(), git.text());

    // The prompt has the keyboard: the window's shortcuts stand back, and Escape dismisses the prompt (the list
    // shows) instead of cancelling anything.
    rig.window().window().requestActivate();
    // Pressed before the prompt covers the window, Ctrl+2 would reach the shortcuts and show the
    // history.
    ASSERT_TRUE(runUntil([&] { return Desktop::ShortcutMap::covered(rig.window().window()); }));
    pressInWindow(rig, Qt::Key_2, Qt::ControlModifier);
    EXPECT_NE(rig.shell().navigator()->section(), Domain::WorkspaceSection::History);
    pressInWindow(rig, Qt::Key_Escape);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_FALSE(git.isOpen());
    EXPECT_TRUE(showsSection(rig, Domain::WorkspaceSection::Repositories));
    EXPECT_EQ(rig.shell().session()->path(), std::nullopt);
}

// A git too old is named with its version and path; "Choose git" picking a usable git closes the prompt, and the
// start then restores the last repository with it.
TEST(ShellWindow, AGitTooOldIsNamedAndChoosingAUsableOneClosesThePromptAndRestores)
{
    const TestRepository repository = committedIn(QStringLiteral("alpha"));
    const GitMachine machine;
    // The git found at the start is 2.30.0, below the 2.43 the prompt asks for. The usable one
    // lies in "chosen", where the start does not find it, so it comes into play only through the
    // picker.
    machine.installVersion(QStringLiteral("path"), "2.30.0");
    machine.installGit(QStringLiteral("chosen"));
    ShellWindowRig rig(std::nullopt, machine.places());
    rig.remember(repository.root());
    rig.composition->show();
    QQuickItem* overlay = rig.item(QStringLiteral("GitSetupOverlay"));
    ASSERT_TRUE(runUntil([&] { return overlay->isVisible(); }));
    EXPECT_EQ(rig.item(QStringLiteral("GitSetupText"))->property("text").toString(),
        QStringLiteral("Git 2.30.0 at ") + machine.gitIn(QStringLiteral("path"))
            + QStringLiteral(
                " is older than Orvo works with. Install Git 2.43 or newer, or choose the git of a newer one."));
    EXPECT_EQ(rig.shell().session()->path(), std::nullopt);

    // Answers the file picker, as folderAnswer does the folder picker, and must likewise be set
    // before the click.
    rig.storage->openAnswer = { QUrl::fromLocalFile(machine.gitIn(QStringLiteral("chosen"))) };
    ASSERT_TRUE(rig.click(QStringLiteral("ChooseGitButton")));
    ASSERT_TRUE(runUntil([&] { return !overlay->isVisible(); }));
    ASSERT_TRUE(settledOpen(rig));
    EXPECT_EQ(QFileInfo(rig.shell().repository()->snapshot()->root).canonicalFilePath(),
        QFileInfo(repository.root()).canonicalFilePath());
    // Folder and file requests go into the same list, told apart by their prefix. The first entry
    // must be the choice of a git.
    EXPECT_TRUE(rig.storage->calls.front().startsWith(QStringLiteral("open: Choose git")));
}

// A long repository name in the title bar is cut with an ellipsis and stays centred on the window.
TEST(ShellWindow, ALongRepositoryNameInTheTitleBarIsCutAndStaysCentred)
{
    const TestRepository repository = committedIn(QString(160, u'r'));
    ShellWindowRig rig;
    rig.remember(repository.root());
    rig.composition->show();
    ASSERT_TRUE(settledOpen(rig));
    QQuickWindow& window = rig.window().window();
    // A maximized window would not keep the size given next, so it is made a normal one first.
    window.showNormal();
    window.resize(900, 600);
    // The name's width and place are only right once the layout has followed the new size.
    settleWindow(window);
    auto* name = rig.item(QStringLiteral("TitleRepositoryName"));
    ASSERT_NE(name, nullptr);
    // The text property keeps the whole name; the cut is made in the drawing, and "truncated"
    // reports it.
    EXPECT_EQ(name->property("text").toString(), QString(160, u'r'));
    EXPECT_TRUE(name->property("truncated").toBool());
    // The item's middle is carried into window coordinates. At a width of 900 it must lie at 450,
    // give or take one pixel.
    const QPointF centre = name->mapToScene(QPointF(name->width() / 2, name->height() / 2));
    EXPECT_NEAR(centre.x(), window.width() / 2.0, 1.0);
}

} // namespace
} // namespace Orvo::Tests::ShellWindowTests

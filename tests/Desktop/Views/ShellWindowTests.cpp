// Whole-window journeys: the composed shell of one run in its main window, offscreen, driven by real clicks.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QImage>

namespace Orvo::Tests {
namespace {

// The first frame comes before the shell starts: it shows the welcome pane and the ready status.
TEST(ShellWindow, ItsFirstFrameShowsTheWelcomePaneWithTheStatusBarReady)
{
    ShellWindowRig rig;
    QQuickWindow& window = rig.window().window();
    std::optional<QStringList> firstFrame;
    std::optional<Domain::WorkspaceSection> sectionAtFirstFrame;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&] {
        if (!firstFrame) {
            firstFrame = shownTexts(window.contentItem());
            sectionAtFirstFrame = rig.shell().navigator()->section();
        }
    });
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
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() / 2), window.color());
}

// With nothing to restore, the started shell shows the repository list and its tool bar.
TEST(ShellWindow, WithNothingToRestoreTheStartShowsTheRepositoryList)
{
    ShellWindowRig rig;
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }));
    QCoreApplication::processEvents();
    const QStringList texts = shownTexts(rig.window().window().contentItem());
    for (const QString& expected :
        { QStringLiteral("Open"), QStringLiteral("New"), QStringLiteral("Delete"), QStringLiteral("Refresh"),
            QStringLiteral(
                "Select a repository to open it. Add a local repository with New or clone one from an account.") })
        EXPECT_TRUE(texts.contains(expected))
            << expected.toStdString() << " is not shown; shown: " << texts.join(QStringLiteral(" | ")).toStdString();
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
    rig.storage->folderAnswer = { QUrl::fromLocalFile(repository.root()) };
    rig.composition->show();
    const auto shows = [&](Domain::WorkspaceSection section) {
        return runUntil([&] { return rig.shell().navigator()->section() == section; });
    };
    ASSERT_TRUE(shows(Domain::WorkspaceSection::Repositories));
    rig.shell().navigator()->showFileStatus();
    QCoreApplication::processEvents();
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
    ASSERT_TRUE(runUntil([&] { return state.selectedLocal() != nullptr; }));
    EXPECT_EQ(state.selectedLocal()->path(), repository.root());
    EXPECT_EQ(rig.storage->calls, QStringList { QStringLiteral("folder: Choose a folder") });
    click("PickerOpenButton");
    ASSERT_TRUE(runUntil([&] { return rig.shell().repository()->hasRepository(); }));
    ASSERT_TRUE(shows(Domain::WorkspaceSection::FileStatus));
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));
    EXPECT_TRUE(rig.item(QStringLiteral("GitVersionText"))->property("text").toString().startsWith(u"Git 2."));

    // With a repository open, the list offers Back to it.
    rig.shell().navigator()->showRepositories();
    click("BackButton");
    EXPECT_TRUE(shows(Domain::WorkspaceSection::FileStatus));
}

TEST(ShellWindow, TheLastRepositoryOpensIntoTheShellWithItsStatusLineAndGitVersion)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
    ShellWindowRig rig;
    rig.remember(repository.root());
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return rig.shell().repository()->hasRepository(); }));
    ASSERT_TRUE(runUntil([&] { return !rig.shell().repository()->isBusy(); }));

    const auto text = [&](const char* name) { return rig.item(QLatin1String(name))->property("text").toString(); };
    EXPECT_TRUE(text("GitVersionText").startsWith(QStringLiteral("Git 2."))) << text("GitVersionText").toStdString();
    EXPECT_EQ(text("StatusText"), rig.shell().statusBar()->status());
    EXPECT_NE(text("StatusText"), QStringLiteral("Ready · Open a local repository to begin"));
    EXPECT_FALSE(rig.item(QStringLiteral("WelcomeOpenButton"))->isVisible());
    EXPECT_TRUE(rig.item(QStringLiteral("SidebarView"))->isVisible());
    EXPECT_TRUE(runUntil([&] { return text("LiveRefreshText") == QStringLiteral("Watching for changes"); }))
        << text("LiveRefreshText").toStdString();
}

} // namespace
} // namespace Orvo::Tests

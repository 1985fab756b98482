#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QDirIterator>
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
        QMetaObject::invokeMethod(button, "clicked");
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

TEST(ShellWindow, EveryNamedPartIsInTheWindow)
{
    ShellWindowRig rig;
    for (const QString& name : Desktop::MainWindow::partNames())
        EXPECT_NE(rig.window().part(name), nullptr) << name.toStdString();
    EXPECT_EQ(rig.window().part(QStringLiteral("NoSuchPart")), nullptr);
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

TEST(ShellWindow, WithoutADataFolderItRunsAndWritesNothing)
{
    // Everything a run could write to without a settings folder lies under this home.
    QTemporaryDir home;
    ScopedEnvironment environment;
    environment.set("HOME", home.path().toUtf8());
    for (const char* variable : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        environment.set(variable, (home.path() + QLatin1Char('/') + QLatin1String(variable)).toUtf8());
    {
        ShellWindowRig rig { QString() };
        rig.composition->show();
        ASSERT_TRUE(runUntil([&] { return rig.window().window().isExposed(); }));
        rig.window().window().close();
        ASSERT_TRUE(runUntil([&] { return !rig.window().window().isVisible(); }));
    }
    QDirIterator written(
        home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    EXPECT_FALSE(written.hasNext());
}

TEST(ShellWindow, ClosingTheWindowDisposesTheShellAndFinishes)
{
    ShellWindowRig rig;
    bool finished = false;
    QObject::connect(rig.composition.get(), &Desktop::ShellComposition::finished, [&] { finished = true; });
    rig.composition->show();
    ASSERT_TRUE(runUntil([&] { return rig.window().window().isExposed(); }));
    rig.window().window().close();
    ASSERT_TRUE(runUntil([&] { return finished; }));
    EXPECT_FALSE(rig.window().window().isVisible());
}

} // namespace
} // namespace Orvo::Tests

namespace Orvo::Tests {
namespace {

struct SavedThemeCase {
    const char* name;
    // The layout file's bytes; none: no file.
    std::optional<QByteArray> layout;
    Desktop::AppThemes::Variant shown;
};

void PrintTo(const SavedThemeCase& entry, std::ostream* out)
{
    *out << entry.name;
}

class ShellWindowThemeTest : public ::testing::TestWithParam<SavedThemeCase> { };

// The window starts in the saved theme, or in the default one when the saved layout cannot be used, and follows
// every later change of the theme preference.
TEST_P(ShellWindowThemeTest, StartsInTheSavedThemeAndFollowsItsPreference)
{
    // As in a new process.
    Desktop::Theme& theme = Desktop::Theme::current();
    theme.setVariant(Desktop::AppThemes::Default);
    QTemporaryDir data;
    if (GetParam().layout) {
        QDir().mkpath(data.path() + QStringLiteral("/Orvo"));
        QFile file(data.path() + QStringLiteral("/Orvo/settings.json.diff.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*GetParam().layout);
    }
    const auto rig = std::make_unique<ShellWindowRig>(data.path());
    EXPECT_EQ(theme.variant(), GetParam().shown);

    rig->composition->show();
    ASSERT_TRUE(runUntil([&] { return rig->window().window().isExposed(); }));
    QQuickWindow& window = rig->window().window();
    const QColor before = window.grabWindow().pixelColor(window.width() - 3, window.height() / 2);
    EXPECT_EQ(before, theme.surface());

    rig->shell().features().workbench->layout().setThemeIndex(4);
    EXPECT_EQ(theme.variant(), Desktop::AppThemes::DarkObsidian);
    const QColor after = window.grabWindow().pixelColor(window.width() - 3, window.height() / 2);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, theme.surface());
    theme.setVariant(Desktop::AppThemes::Default);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShellWindowThemeTest,
    ::testing::Values(SavedThemeCase { "Graphite", QByteArray(R"({"Theme": 3})"), Desktop::AppThemes::Dark },
        SavedThemeCase { "OutOfRange", QByteArray(R"({"Theme": 9})"), Desktop::AppThemes::Default },
        SavedThemeCase {
            "FiveKiB", QByteArray(R"({"Theme": 3})") + QByteArray(5 * 1024, ' '), Desktop::AppThemes::Default },
        SavedThemeCase { "Corrupt", QByteArray(R"({"Theme": 3)"), Desktop::AppThemes::Default },
        SavedThemeCase { "NoFile", std::nullopt, Desktop::AppThemes::Default }),
    [](const ::testing::TestParamInfo<SavedThemeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests

// The composition root of one run over the whole window: the start in the saved theme, a run without a settings
// folder, and the window's close ending the run.

#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <QDirIterator>

namespace Orvo::Tests {
namespace {

TEST(ShellComposition, WithoutADataFolderItRunsAndWritesNothing)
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

TEST(ShellComposition, ClosingTheWindowDisposesTheShellAndFinishes)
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

class ShellCompositionThemeTest : public ::testing::TestWithParam<SavedThemeCase> { };

// The window starts in the saved theme, or in the default one when the saved layout cannot be used, and follows
// every later change of the theme preference.
TEST_P(ShellCompositionThemeTest, StartsInTheSavedThemeAndFollowsItsPreference)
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
    EXPECT_EQ(before, theme.surfaceBrush());

    rig->shell().features().workbench->layout().setThemeIndex(4);
    EXPECT_EQ(theme.variant(), Desktop::AppThemes::DarkObsidian);
    const QColor after = window.grabWindow().pixelColor(window.width() - 3, window.height() / 2);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, theme.surfaceBrush());
    theme.setVariant(Desktop::AppThemes::Default);
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShellCompositionThemeTest,
    ::testing::Values(SavedThemeCase { "Graphite", QByteArray(R"({"Theme": 3})"), Desktop::AppThemes::Dark },
        SavedThemeCase { "OutOfRange", QByteArray(R"({"Theme": 9})"), Desktop::AppThemes::Default },
        SavedThemeCase {
            "FiveKiB", QByteArray(R"({"Theme": 3})") + QByteArray(5 * 1024, ' '), Desktop::AppThemes::Default },
        SavedThemeCase { "Corrupt", QByteArray(R"({"Theme": 3)"), Desktop::AppThemes::Default },
        SavedThemeCase { "NoFile", std::nullopt, Desktop::AppThemes::Default }),
    [](const ::testing::TestParamInfo<SavedThemeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvo::Tests

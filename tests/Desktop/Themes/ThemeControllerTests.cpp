/*
 * Follows a stored theme index until it becomes the variant a Theme shows. Two table tests check
 * the bare functions, the index lookup and the dark flag. The fixture tests then bring an index to
 * the theme by two routes: showSaved() applies what a LayoutStore holds once, and follow() ties
 * the theme to LayoutPreferences so that later index changes reach it. Where no usable index
 * arrives, the expected result is Default.
 */
#include "Application/Live/LayoutPreferences.h"
#include "Application/Live/StatusBarState.h"
#include "Desktop/Themes/DesktopScheme.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeController.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Infrastructure/Settings/SettingsStores.h"
#include "Support/ManualTime.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace Orvo::Tests {
namespace {

using Desktop::ThemeController;
using Desktop::AppThemes::Variant;

TEST(ThemeControllerVariants, EachStoredIndexSelectsItsVariantAndAnyOtherSelectsDefault)
{
    // The numbers are the stored form, so a pair that moves would change the theme of a layout
    // already saved. The order is not one of darkness: 2 is DarkEspresso and 3 is plain Dark. The
    // last four rows lie outside 0 to 5: 6 is the first past the end, and the minimum int is the
    // furthest below zero.
    const struct {
        int index;
        Variant variant;
    } cases[] = {
        { 0, Variant::Default },
        { 1, Variant::Light },
        { 2, Variant::DarkEspresso },
        { 3, Variant::Dark },
        { 4, Variant::DarkObsidian },
        { 5, Variant::DarkVantablack },
        { 6, Variant::Default },
        { 9, Variant::Default },
        { -1, Variant::Default },
        { std::numeric_limits<int>::min(), Variant::Default },
    };
    for (const auto& entry : cases) {
        // Expectations do not stop the loop, so the trace tells which index a failure belongs to.
        SCOPED_TRACE(entry.index);
        EXPECT_EQ(ThemeController::variantFor(entry.index), entry.variant);
    }
}

TEST(AppThemesDarkness, OnlyDarkAndTheVariantsBuiltOnItAreDark)
{
    const struct {
        Variant variant;
        bool dark;
    } cases[] = {
        { Variant::Default, false },
        { Variant::Light, false },
        { Variant::Dark, true },
        { Variant::DarkEspresso, true },
        { Variant::DarkObsidian, true },
        { Variant::DarkVantablack, true },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.variant));
        EXPECT_EQ(Desktop::AppThemes::isDark(entry.variant), entry.dark);
    }
}

// A theme over a bus that is not connected, so the application palette speaks for the desktop; a layout file in a
// temporary folder; preferences without a store of their own.
class ThemeControllerTest : public ::testing::Test {
protected:
    QString layoutFile() const { return folder.filePath(QStringLiteral("settings.json.diff.json")); }

    // The file is closed as this returns, so the bytes are on disk before a store is made over the
    // path.
    void writeLayoutFile(const QByteArray& bytes) const
    {
        QFile file(layoutFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir folder;
    // Stands before the theme, which is built from it, and so also outlives it.
    Desktop::DesktopScheme desktop { QDBusConnection(QStringLiteral("orvo-no-bus")) };
    Desktop::Theme theme { desktop };
    Application::LayoutPreferences preferences { nullptr, std::make_shared<Application::StatusBarState>(),
        std::make_shared<ManualTime>() };
};

TEST_F(ThemeControllerTest, TheSavedThemeIsShownAtOnce)
{
    Infrastructure::LayoutStore store(layoutFile());
    Domain::SavedLayout layout;
    layout.theme = 3;
    store.save(layout, {});

    ThemeController::showSaved(theme, &store);

    EXPECT_EQ(theme.variant(), Variant::Dark);
}

TEST_F(ThemeControllerTest, ALayoutFileThatCannotBeUsedLeavesDefault)
{
    Domain::SavedLayout dark;
    // Index 2 would show DarkEspresso, so a file that was accepted after all could not pass for
    // Default. The padding adds 5,120 spaces, which alone exceed the limit, and blanks after a
    // JSON object leave it valid: size is the one reason to refuse it.
    dark.theme = 2;
    // Over the file's limit of 4,096 bytes, though what it says is a whole layout.
    const QByteArray oversized = dark.toJson() + QByteArray(5 * 1024, ' ');
    const struct {
        const char* name;
        // Empty means that no file is written at all, unlike a file of zero bytes.
        std::optional<QByteArray> bytes;
    } cases[] = {
        { "oversized", oversized },
        { "corrupt", QByteArrayLiteral("{\"theme\": 2, \"mode\":") },
        { "not an object", QByteArrayLiteral("[2]") },
        { "no file", std::nullopt },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The folder is shared by the cases, so without this "no file" would find the bytes of the
        // case before it.
        QFile::remove(layoutFile());
        if (entry.bytes)
            writeLayoutFile(*entry.bytes);
        Infrastructure::LayoutStore store(layoutFile());

        EXPECT_NO_THROW(ThemeController::showSaved(theme, &store));

        EXPECT_EQ(theme.variant(), Variant::Default);
    }
}

TEST_F(ThemeControllerTest, WithoutASettingsFolderTheThemeStaysDefaultAndStillFollowsTheUsersChoice)
{
    // A null store stands for having nowhere to read from, and it must not stop follow() from
    // working afterwards.
    ThemeController::showSaved(theme, nullptr);
    EXPECT_EQ(theme.variant(), Variant::Default);

    ThemeController::follow(theme, preferences);
    preferences.setThemeIndex(5);

    EXPECT_EQ(theme.variant(), Variant::DarkVantablack);
}

TEST_F(ThemeControllerTest, FollowingShowsEveryChangeOfTheThemeIndex)
{
    ThemeController::follow(theme, preferences);

    // Neighbouring steps differ, so each call is a real change. The 9 in the middle falls back to
    // Default, and the 2 after it shows that an unknown index does not end the following.
    const struct {
        int index;
        Variant variant;
    } steps[] = {
        { 4, Variant::DarkObsidian },
        { 1, Variant::Light },
        { 3, Variant::Dark },
        { 9, Variant::Default },
        { 2, Variant::DarkEspresso },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        preferences.setThemeIndex(step.index);
        EXPECT_EQ(theme.variant(), step.variant);
    }
}

TEST_F(ThemeControllerTest, AnotherPreferenceLeavesTheThemeAlone)
{
    ThemeController::follow(theme, preferences);
    preferences.setThemeIndex(4);
    // Shown by other means meanwhile: a change of another preference must not put the followed index back.
    theme.setVariant(Variant::Light);
    // Made after the direct change to Light, so it counts what the three setters below cause. The
    // count also catches a switch to DarkObsidian and back, which the final variant alone would
    // hide.
    QSignalSpy variantChanges(&theme, &Desktop::Theme::variantChanged);

    preferences.setDiffSplitRatio(0.3);
    preferences.setHistoryPanelRatio(0.7);
    preferences.setAutoFetchMinutes(15);

    EXPECT_EQ(theme.variant(), Variant::Light);
    EXPECT_EQ(variantChanges.count(), 0);
}

} // namespace
} // namespace Orvo::Tests

/*
 * Checks which colours a Theme gives out for its variants and when it says that they changed. Some
 * tests compare the colour tables directly; others set a variant or swap the application palette
 * through DesktopPalette and watch variantChanged and colorsChanged. The difference between
 * variant(), the choice, and actualVariant(), what is shown for it, matters throughout: with
 * Default chosen, the second follows the desktop. The last test leaves the fixture for
 * Theme::current(), which a real QML window reads, and checks the colours down to a drawn pixel.
 */
#include "Desktop/Themes/ControlStyle.h"
#include "Desktop/Themes/DesktopPalette.h"
#include "Desktop/Themes/DesktopScheme.h"
#include "Desktop/Themes/MergeDialogStyle.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeChecks.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>

namespace Orvo::Tests {
namespace {

using Desktop::Theme;
using Desktop::AppThemes::Variant;

// Gives each test a theme of its own, so a variant set in one is not seen by the next. With the
// bus unconnected, the desktop's preference comes from the application palette, which a test can
// replace.
class ThemeTest : public ::testing::Test {
protected:
    Desktop::DesktopScheme desktop { QDBusConnection(QStringLiteral("orvo-no-bus")) };
    Theme theme { desktop };
};

TEST_F(ThemeTest, EveryShownVariantHasAGroundOfItsOwn)
{
    // Compares each variant with all the others on two grounds, so two themes cannot share a
    // window colour or a chrome colour by accident.
    for (const Variant one : shownVariants)
        for (const Variant other : shownVariants)
            if (one != other) {
                SCOPED_TRACE(testing::Message() << one << " against " << other);
                EXPECT_NE(Theme::colorsOf(one).surfaceBrush, Theme::colorsOf(other).surfaceBrush);
                EXPECT_NE(Theme::colorsOf(one).chromeBrush, Theme::colorsOf(other).chromeBrush);
            }
    // The tints are checked by comparing channels, not exact values: more red than blue reads as
    // warm, more blue than red as cold. The shades may be tuned as long as that order holds.
    const QColor espresso = Theme::colorsOf(Variant::DarkEspresso).surfaceBrush;
    const QColor obsidian = Theme::colorsOf(Variant::DarkObsidian).surfaceBrush;
    EXPECT_GT(espresso.red(), espresso.blue()) << "warm";
    EXPECT_GT(obsidian.blue(), obsidian.red()) << "blue";
    EXPECT_EQ(Theme::colorsOf(Variant::DarkVantablack).surfaceBrush, QColor(Qt::black));
    // Lightness runs from 0 to 255. Light must lie above 200 and the dark variants below 40; a
    // grey of 0x20, for instance, has lightness 32 and would pass as dark.
    EXPECT_GT(Theme::colorsOf(Variant::Light).surfaceBrush.lightness(), 200);
    for (const Variant dark : { Variant::Dark, Variant::DarkEspresso, Variant::DarkObsidian, Variant::DarkVantablack })
        EXPECT_LT(Theme::colorsOf(dark).surfaceBrush.lightness(), 40) << dark;
}

TEST_F(ThemeTest, LightAndEveryDarkVariantCarryTheirToolkitPalettesAccent)
{
    // Light has an accent of its own, while the four dark variants share one.
    EXPECT_EQ(Desktop::StockColors::of(Variant::Light).systemAccent, QColor(0xAB, 0x58, 0x39));
    for (const Variant dark : { Variant::Dark, Variant::DarkEspresso, Variant::DarkObsidian, Variant::DarkVantablack })
        EXPECT_EQ(Desktop::StockColors::of(dark).systemAccent, QColor(0xE0, 0x7A, 0x3F)) << dark;
}

TEST_F(ThemeTest, TextAndStockControlsAreReadableInEveryVariant)
{
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        theme.setVariant(variant);
        // Taken after setVariant(), since it is a copy of the palette for the variant now shown.
        const QPalette palette = theme.palette();
        const struct {
            const char* what;
            QColor ground;
            QColor ink;
            // The lowest contrast accepted between ground and ink. Main text needs 7.0, muted,
            // warning and selected text 4.5, and the diff colours, accent and placeholder 3.0, so
            // a fainter ink is allowed where less is read from it.
            double least;
        } pairs[] = {
            { "text", theme.surfaceBrush(), theme.textBrush(), 7.0 },
            { "text on chrome", theme.chromeBrush(), theme.textBrush(), 7.0 },
            { "muted", theme.surfaceBrush(), theme.mutedBrush(), 4.5 },
            { "warning", theme.surfaceBrush(), theme.warningTextBrush(), 4.5 },
            { "added", theme.surfaceBrush(), theme.diffAddedBrush(), 3.0 },
            { "removed", theme.surfaceBrush(), theme.diffRemovedBrush(), 3.0 },
            { "accent", theme.surfaceBrush(), theme.accentBrush(), 3.0 },
            { "window", palette.color(QPalette::Window), palette.color(QPalette::WindowText), 7.0 },
            { "field", palette.color(QPalette::Base), palette.color(QPalette::Text), 7.0 },
            { "button", palette.color(QPalette::Button), palette.color(QPalette::ButtonText), 7.0 },
            { "selection", palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText), 4.5 },
            { "placeholder", palette.color(QPalette::Base), palette.color(QPalette::PlaceholderText), 3.0 },
            { "tool tip", palette.color(QPalette::ToolTipBase), palette.color(QPalette::ToolTipText), 7.0 },
        };
        for (const auto& pair : pairs)
            EXPECT_GE(contrast(pair.ground, pair.ink), pair.least) << pair.what;
        // Ties the stock palette to the theme's own brushes, so that stock controls and the
        // application's own items stand on the same window and selection colours.
        EXPECT_EQ(palette.color(QPalette::Window), theme.surfaceBrush());
        EXPECT_EQ(palette.color(QPalette::Highlight), theme.selectedBrush());
    }
}

// The glyphs the merge dialog draws on its accent grounds (the direction badge's arrow, the confirm button's icon)
// are the same opaque white in every variant, the white of every other glyph on a filled accent.
TEST_F(ThemeTest, TheMergeDialogsGlyphsOnTheAccentAreOneWhiteInEveryVariant)
{
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        theme.setVariant(variant);
        // Comparing with an alpha of 0xFF also rules out a translucent white, which would take on
        // the tint of the accent under it.
        EXPECT_EQ(theme.mergeDialog()->onAccentBrush, QColor(0xFF, 0xFF, 0xFF, 0xFF));
        EXPECT_EQ(theme.mergeDialog()->onAccentBrush, theme.controls()->onAccent);
    }
}

TEST_F(ThemeTest, DefaultShowsWhatTheDesktopPrefersAndFollowsItsChanges)
{
    // The guard sets a light application palette for as long as it lives, so the result does not
    // depend on the machine's own theme. It needs a name: a temporary would be gone before the
    // next line.
    const DesktopPalette light(QColor(0xF0, 0xF0, 0xF0));
    ASSERT_FALSE(desktop.prefersDark());
    EXPECT_EQ(theme.actualVariant(), Variant::Light);
    EXPECT_FALSE(theme.isDark());
    // Made once the light palette is in place, so the counts below cover just the change to dark
    // and the change back.
    QSignalSpy colorChanges(&theme, &Theme::colorsChanged);

    {
        // A second guard in an inner scope: the desktop turns dark here and light again at the
        // closing brace.
        const DesktopPalette dark(QColor(0x20, 0x20, 0x20));
        EXPECT_TRUE(desktop.prefersDark());
        EXPECT_EQ(colorChanges.count(), 1);
        EXPECT_EQ(theme.variant(), Variant::Default);
        EXPECT_EQ(theme.actualVariant(), Variant::Dark);
        EXPECT_TRUE(theme.isDark());
        EXPECT_EQ(theme.surfaceBrush(), Theme::colorsOf(Variant::Dark).surfaceBrush);
        // Default is neither light nor dark by itself, whatever it shows.
        EXPECT_FALSE(Desktop::AppThemes::isDark(theme.variant()));
    }

    // The inner guard is gone and the light palette is back, which is the second change of
    // colours.
    EXPECT_EQ(colorChanges.count(), 2);
    EXPECT_EQ(theme.actualVariant(), Variant::Light);
    EXPECT_EQ(theme.surfaceBrush(), Theme::colorsOf(Variant::Light).surfaceBrush);
}

TEST_F(ThemeTest, AChosenVariantIgnoresTheDesktop)
{
    theme.setVariant(Variant::Light);
    QSignalSpy colorChanges(&theme, &Theme::colorsChanged);

    // The desktop really does change here; with Light chosen, that must neither alter the colours
    // nor send a signal.
    const DesktopPalette dark(QColor(0x20, 0x20, 0x20));

    EXPECT_EQ(colorChanges.count(), 0);
    EXPECT_EQ(theme.actualVariant(), Variant::Light);
    EXPECT_FALSE(theme.isDark());
}

TEST_F(ThemeTest, ChangingTheVariantAnnouncesTheColoursOnlyWhenTheyChange)
{
    // With a dark desktop, Default shows Dark from the start. The spies come after it, so this
    // change is not counted.
    const DesktopPalette dark(QColor(0x20, 0x20, 0x20));
    QSignalSpy variantChanges(&theme, &Theme::variantChanged);
    QSignalSpy colorChanges(&theme, &Theme::colorsChanged);

    theme.setVariant(Variant::Dark); // Default already shows Dark
    theme.setVariant(Variant::Dark);
    theme.setVariant(Variant::DarkObsidian);

    // Default to Dark changes the variant but not the colours, Dark to Dark changes nothing, and
    // Dark to DarkObsidian changes both. That makes two variant signals and one colour signal.
    EXPECT_EQ(variantChanges.count(), 2);
    EXPECT_EQ(colorChanges.count(), 1);
}

TEST(ThemeInWindows, AWindowFollowingTheThemeGivesItsStockControlsTheThemesColours)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The window takes its ground from the theme and turns on ThemePalette.follows, which is what
    // should reach the stock TextField. The obsidian property brings a comparison made in QML out
    // to C++, so the enum's names and the binding's updates are tested too.
    component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport Orvo\n"
                                        "Window { width: 200; height: 100; color: Theme.surfaceBrush;"
                                        " ThemePalette.follows: true;"
                                        " property bool obsidian: Theme.variant === AppThemes.DarkObsidian;"
                                        " TextField { objectName: 'field'; x: 0; y: 0; width: 200 } }"),
        QUrl(QStringLiteral("qrc:/ThemeInWindows.qml")));
    const std::unique_ptr<QObject> made(component.create());
    // A mistake in the QML text gives a null object, and the component's error string is then the
    // one clue to it.
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    ASSERT_NE(window, nullptr);
    const QObject* field = window->findChild<QObject*>(QStringLiteral("field"));
    ASSERT_NE(field, nullptr);
    // The window's bindings read this shared theme, so a Theme made here would not reach them.
    Theme& theme = Theme::current();
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        theme.setVariant(variant);
        // Read anew for each variant, so the check does not rest on the palette object staying the
        // same.
        const auto* palette = field->property("palette").value<QObject*>();
        ASSERT_NE(palette, nullptr);
        EXPECT_EQ(palette->property("base").value<QColor>(), Desktop::StockColors::of(variant).textControlBackground);
        EXPECT_EQ(palette->property("text").value<QColor>(), Theme::colorsOf(variant).textBrush);
        EXPECT_EQ(palette->property("highlight").value<QColor>(), Theme::colorsOf(variant).selectedBrush);
        EXPECT_EQ(window->property("obsidian").toBool(), variant == Variant::DarkObsidian);
        // The field is drawn on its own ground, not the style's white.
        EXPECT_EQ(window->grabWindow().pixelColor(150, 12), Desktop::StockColors::of(variant).textControlBackground);
    }
    // The shared theme outlives this test, so the choice is put back to Default for the tests that
    // run after it.
    theme.setVariant(Variant::Default);
}

} // namespace
} // namespace Orvo::Tests

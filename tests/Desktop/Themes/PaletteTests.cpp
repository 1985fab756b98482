// The palette's colours and the stock controls' colours of each variant, where the description of the look gives
// them, and the stock palette a window hands Qt's own dialogs.

#include "Desktop/Themes/DesktopScheme.h"
#include "Desktop/Themes/Palette.h"
#include "Desktop/Themes/StockColors.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Themes/ThemeChecks.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Desktop::AppThemes::Variant;
namespace Palette = Desktop::Palette;
namespace StockColors = Desktop::StockColors;

// Compares the colour tables of Palette and StockColors with fixed values and with each other,
// variant by variant, and measures the contrast of the QPalette that Theme makes. Expected values
// are written as 0xAARRGGBB and go through paletteColor, which uses fromRgba because building a
// QColor straight from a QRgb would drop the alpha. Table checks call the of functions directly.
// Tests that need a Theme first make a DesktopScheme on a bus name that is not connected here,
// then call setVariant before reading any colour.
QColor paletteColor(QRgb value)
{
    return QColor::fromRgba(value);
}

// Qt's colour blend: the first colour moved towards the second by the factor.
QColor blend(const QColor& from, const QColor& to, double factor)
{
    // Each channel moves in a straight line: from 1.0 towards 0.2 by 0.15 gives 1.0 - 0.8 * 0.15 =
    // 0.88. Alpha is not blended, and the result is opaque.
    const auto mix = [factor](double a, double b) { return a + (b - a) * factor; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
        static_cast<float>(mix(from.greenF(), to.greenF())), static_cast<float>(mix(from.blueF(), to.blueF())));
}

TEST(Palette, LightUsesOneAccentForBothAccentKeysAndTheDarkVariantsShareTheStrongOne)
{
    EXPECT_EQ(Palette::of(Variant::Light).accentBrush, paletteColor(0xFF984E33));
    EXPECT_EQ(Palette::of(Variant::Light).accentStrongBrush, paletteColor(0xFF984E33));
    for (const Variant dark : darkVariants) {
        EXPECT_EQ(Palette::of(dark).accentStrongBrush, paletteColor(0xFFE07A3F)) << dark;
        // Espresso has an ordinary accent of its own, while the strong accent above is one value
        // for all the dark variants.
        EXPECT_EQ(Palette::of(dark).accentBrush, paletteColor(dark == Variant::DarkEspresso ? 0xFFE88B5E : 0xFFE38D5D))
            << dark;
    }
}

TEST(Palette, VantablackPaintsItsGroundsPureBlack)
{
    const Palette::VariantColors& black = Palette::of(Variant::DarkVantablack);
    // The expected value has full alpha, so a ground that is black but translucent fails as well.
    for (const QColor& ground : { black.chromeBrush, black.surfaceBrush, black.menuBrush, black.controlBrush,
             black.settingsSurface, black.settingsCard, black.settingsSelected })
        EXPECT_EQ(ground, paletteColor(0xFF000000));
    // The dialog ground is the exception, a step lighter than black at 10 of 255 per channel.
    EXPECT_EQ(black.dialogBrush, paletteColor(0xFF0A0A0A));
}

TEST(Palette, DefaultIsNeverShownByItselfAndGivesLightsColours)
{
    // Addresses are compared, not colours: Default has to return the very object that Light
    // returns, so a copy with equal values would fail.
    EXPECT_EQ(&Palette::of(Variant::Default), &Palette::of(Variant::Light));
    EXPECT_EQ(&StockColors::of(Variant::Default), &StockColors::of(Variant::Light));
}

TEST(Palette, TheSharedColoursAreTheSameInEveryVariant)
{
    Desktop::DesktopScheme desktop { QDBusConnection(QStringLiteral("orvo-no-bus")) };
    // The theme is built from the scheme, so the scheme is declared first and, as locals are
    // destroyed in reverse, outlives it.
    Desktop::Theme theme { desktop };
    for (const Variant variant : shownVariants) {
        theme.setVariant(variant);
        // The top byte is the alpha: 0x66 is 102, and 102 / 255 is an opacity of 0.4.
        EXPECT_EQ(theme.scrimBrush(), paletteColor(0x66000000)) << variant;
        EXPECT_EQ(theme.captionCloseBrush(), paletteColor(0xFFE81123)) << variant;
        // Shows that setVariant took effect; the two shared colours above would match even if the
        // theme never changed.
        EXPECT_EQ(theme.surfaceBrush(), Palette::of(variant).surfaceBrush) << variant;
    }
}

TEST(StockColors, ADisabledTextFieldComboAndCheckBoxShareOneGroundBorderAndTextPerVariant)
{
    // Only Light's disabled colours are pinned to values. The loop below compares fields within
    // one variant, so it holds whatever colours the others use.
    const StockColors::Colors& light = StockColors::of(Variant::Light);
    EXPECT_EQ(light.textControlBackgroundDisabled, paletteColor(0xFFF4F2EF));
    EXPECT_EQ(light.textControlBorderBrushDisabled, paletteColor(0xFFE6E1DA));
    EXPECT_EQ(light.textControlForegroundDisabled, paletteColor(0xFFA39A90));
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        const StockColors::Colors& stock = StockColors::of(variant);
        EXPECT_EQ(stock.comboBoxBackgroundDisabled, stock.textControlBackgroundDisabled);
        EXPECT_EQ(stock.checkBoxCheckBackgroundFillUncheckedDisabled, stock.textControlBackgroundDisabled);
        EXPECT_EQ(stock.comboBoxBorderBrushDisabled, stock.textControlBorderBrushDisabled);
        EXPECT_EQ(stock.comboBoxForegroundDisabled, stock.textControlForegroundDisabled);
        EXPECT_EQ(stock.checkBoxForegroundUncheckedDisabled, stock.textControlForegroundDisabled);
        // A checked box is compared with itself: its fill equals its outline, with no tie to the
        // text field's ground.
        EXPECT_EQ(stock.checkBoxCheckBackgroundFillCheckedDisabled, stock.checkBoxCheckBackgroundStrokeCheckedDisabled);
    }
}

TEST(StockColors, InTheDarkVariantsTextFieldsKeepTheSurfaceAtRestUnderThePointerAndFocused)
{
    for (const Variant dark : darkVariants) {
        SCOPED_TRACE(dark);
        const StockColors::Colors& stock = StockColors::of(dark);
        const QColor surface = Palette::of(dark).surfaceBrush;
        EXPECT_EQ(stock.textControlBackground, surface);
        EXPECT_EQ(stock.textControlBackgroundPointerOver, surface);
        EXPECT_EQ(stock.textControlBackgroundFocused, surface);
        EXPECT_EQ(stock.menuFlyoutPresenterBackground, Palette::of(dark).menuBrush);
        EXPECT_EQ(stock.systemAccent, paletteColor(0xFFE07A3F));
    }
    // Dark keeps the stock combo box ground; Obsidian sets its own.
    EXPECT_NE(StockColors::of(Variant::Dark).comboBoxBackground, Palette::of(Variant::Dark).surfaceBrush);
    // Obsidian's value is fixed here, so changing that ground means changing this line too.
    EXPECT_EQ(StockColors::of(Variant::DarkObsidian).comboBoxBackground, paletteColor(0xFF0C0C0E));
}

TEST(StockColors, TheDarkListAccentsAreTheVariantsAccentAtThreeOpacities)
{
    for (const Variant dark : darkVariants) {
        SCOPED_TRACE(dark);
        const StockColors::Colors& stock = StockColors::of(dark);
        const QColor accent = Palette::of(dark).accentBrush;
        const struct {
            QColor brush;
            double opacity;
        } accents[] = { { stock.systemControlHighlightListAccentLowBrush, 0.55 },
            { stock.systemControlHighlightListAccentMediumBrush, 0.65 },
            { stock.systemControlHighlightListAccentHighBrush, 0.75 } };
        for (const auto& entry : accents) {
            // rgb() leaves the alpha out, so this compares the colour alone and the opacity is
            // checked by itself on the next line.
            EXPECT_EQ(entry.brush.rgb(), accent.rgb());
            // An alpha rounded to 8 bits is off by at most half a step. For 0.55, 0.55 * 255 =
            // 140.25 becomes 140, or about 0.549, which is within 0.5 / 255.
            EXPECT_NEAR(entry.brush.alphaF(), entry.opacity, 0.5 / 255);
        }
    }
    EXPECT_EQ(StockColors::of(Variant::DarkEspresso).comboBoxDropDownBorderBrush.rgb(), qRgb(0, 0, 0));
    EXPECT_NEAR(StockColors::of(Variant::DarkEspresso).comboBoxDropDownBorderBrush.alphaF(), 0.36, 0.5 / 255);
}

// Qt's own folder picker reads the window's palette: its highlighted row is the header ground moved a little
// towards the selection, under the selection's text, and its path bar's separators are drawn in the button colour
// on the bar's white ground.
TEST(StockPalette, TheFolderPickersSelectedRowAndPathSeparatorsAreReadableInEveryVariant)
{
    Desktop::DesktopScheme desktop { QDBusConnection(QStringLiteral("orvo-no-bus")) };
    Desktop::Theme theme { desktop };
    for (const Variant variant : shownVariants) {
        SCOPED_TRACE(variant);
        theme.setVariant(variant);
        // Taken after setVariant in each round, since the palette is that of the variant the theme
        // has at the time.
        const QPalette palette = theme.palette();
        const QColor header = palette.color(QPalette::Light);
        const QColor selectedRow = blend(header, palette.color(QPalette::Highlight), 0.15);
        // contrast puts the lighter colour on top of the ratio, so the text may be lighter or
        // darker than the row. 7.0 is the guidelines' enhanced level for text.
        EXPECT_GE(contrast(selectedRow, palette.color(QPalette::HighlightedText)), 7.0);
        // White has luminance 1, so the button colour's luminance may be at most 1.05 / 4.5 -
        // 0.05, about 0.183. A light button colour would fail even in the Light variant.
        EXPECT_GE(contrast(QColor(Qt::white), palette.color(QPalette::Button)), 4.5);
    }
}

} // namespace
} // namespace Orvo::Tests

/*
 * Holds one constant colour table per look and hands out the one that matches a theme variant.
 * Each table is built once, when the program's static objects are initialised, with argb turning
 * every hexadecimal literal into a QColor; after that nothing changes, and of only picks a table
 * and returns a reference to it. Because the tables are filled at start-up and not at compile
 * time, code that runs in another source file's static initialiser must not count on them being
 * ready. The tables share no values through common constants, so a colour used by several variants
 * has to be changed in each table.
 */
#include "Desktop/Themes/StockColors.h"

namespace Orvo::Desktop::StockColors {

namespace {

// Takes the literal as 0xAARRGGBB, so the opacity byte must always be written out: 0xFFAB5839 is
// opaque, while 0xAB5839 would have an alpha of zero and paint nothing.
QColor argb(QRgb value)
{
    // fromRgba keeps the top byte as alpha, whereas the QColor constructor that takes a QRgb
    // ignores it and gives an opaque colour. The list highlights and Espresso's drop-down border
    // depend on this. For example, 0x8CAB5839 becomes red 171, green 88, blue 57 with alpha 140,
    // and 140 / 255 is about 55 % opacity; with the constructor the row highlight would be a solid
    // block of the accent.
    return QColor::fromRgba(value);
}

// Light sets only the disabled look; the rest is the stock style's, from Light's palette (white text fields,
// control-coloured combo boxes, menu-coloured menus and drop-downs, the accent at the dark variants' opacities).
const Colors lightColors {
    .systemAccent = argb(0xFFAB5839),
    .comboBoxBackground = argb(0xFFFAF8F5),
    .textControlBackground = argb(0xFFFFFFFF),
    .textControlBackgroundPointerOver = argb(0xFFFFFFFF),
    .textControlBackgroundFocused = argb(0xFFFFFFFF),
    .menuFlyoutPresenterBackground = argb(0xFFFCFBF9),
    .comboBoxDropDownBackground = argb(0xFFFCFBF9),
    .comboBoxDropDownBorderBrush = argb(0xFFDDD8D1),
    .systemControlHighlightListAccentLowBrush = argb(0x8CAB5839),
    .systemControlHighlightListAccentMediumBrush = argb(0xA6AB5839),
    .systemControlHighlightListAccentHighBrush = argb(0xBFAB5839),
    .textControlBackgroundDisabled = argb(0xFFF4F2EF),
    .textControlBorderBrushDisabled = argb(0xFFE6E1DA),
    .textControlForegroundDisabled = argb(0xFFA39A90),
    .comboBoxBackgroundDisabled = argb(0xFFF4F2EF),
    .comboBoxBorderBrushDisabled = argb(0xFFE6E1DA),
    .comboBoxForegroundDisabled = argb(0xFFA39A90),
    .comboBoxDropDownGlyphForegroundDisabled = argb(0xFFB9B1A7),
    .checkBoxForegroundUncheckedDisabled = argb(0xFFA39A90),
    .checkBoxCheckBackgroundStrokeUncheckedDisabled = argb(0xFFD8D2CA),
    .checkBoxCheckBackgroundFillUncheckedDisabled = argb(0xFFF4F2EF),
    .checkBoxForegroundCheckedDisabled = argb(0xFFA39A90),
    .checkBoxCheckBackgroundStrokeCheckedDisabled = argb(0xFFE3C4B6),
    .checkBoxCheckBackgroundFillCheckedDisabled = argb(0xFFE3C4B6),
    .checkBoxCheckGlyphForegroundCheckedDisabled = argb(0xFFFFFFFF),
};

// Espresso draws its drop-down in a neutral grey with a translucent black border.
const Colors espressoColors {
    .systemAccent = argb(0xFFE07A3F),
    .comboBoxBackground = argb(0xFF201E1C),
    .textControlBackground = argb(0xFF201E1C),
    .textControlBackgroundPointerOver = argb(0xFF201E1C),
    .textControlBackgroundFocused = argb(0xFF201E1C),
    .menuFlyoutPresenterBackground = argb(0xFF272421),
    .comboBoxDropDownBackground = argb(0xFF2B2B2B),
    .comboBoxDropDownBorderBrush = argb(0x5C000000),
    .systemControlHighlightListAccentLowBrush = argb(0x8CE88B5E),
    .systemControlHighlightListAccentMediumBrush = argb(0xA6E88B5E),
    .systemControlHighlightListAccentHighBrush = argb(0xBFE88B5E),
    .textControlBackgroundDisabled = argb(0xFF292624),
    .textControlBorderBrushDisabled = argb(0xFF3B3631),
    .textControlForegroundDisabled = argb(0xFF7E766D),
    .comboBoxBackgroundDisabled = argb(0xFF292624),
    .comboBoxBorderBrushDisabled = argb(0xFF3B3631),
    .comboBoxForegroundDisabled = argb(0xFF7E766D),
    .comboBoxDropDownGlyphForegroundDisabled = argb(0xFF6F675F),
    .checkBoxForegroundUncheckedDisabled = argb(0xFF7E766D),
    .checkBoxCheckBackgroundStrokeUncheckedDisabled = argb(0xFF4A443E),
    .checkBoxCheckBackgroundFillUncheckedDisabled = argb(0xFF292624),
    .checkBoxForegroundCheckedDisabled = argb(0xFF7E766D),
    .checkBoxCheckBackgroundStrokeCheckedDisabled = argb(0xFF6B4A3C),
    .checkBoxCheckBackgroundFillCheckedDisabled = argb(0xFF6B4A3C),
    .checkBoxCheckGlyphForegroundCheckedDisabled = argb(0xFFD9CFC7),
};

// Dark keeps the stock style's combo box ground (its control colour).
const Colors darkColors {
    .systemAccent = argb(0xFFE07A3F),
    .comboBoxBackground = argb(0xFF252D37),
    .textControlBackground = argb(0xFF14171C),
    .textControlBackgroundPointerOver = argb(0xFF14171C),
    .textControlBackgroundFocused = argb(0xFF14171C),
    .menuFlyoutPresenterBackground = argb(0xFF1B2027),
    .comboBoxDropDownBackground = argb(0xFF252D37),
    .comboBoxDropDownBorderBrush = argb(0xFF35404D),
    .systemControlHighlightListAccentLowBrush = argb(0x8CE38D5D),
    .systemControlHighlightListAccentMediumBrush = argb(0xA6E38D5D),
    .systemControlHighlightListAccentHighBrush = argb(0xBFE38D5D),
    .textControlBackgroundDisabled = argb(0xFF212831),
    .textControlBorderBrushDisabled = argb(0xFF303A46),
    .textControlForegroundDisabled = argb(0xFF77818E),
    .comboBoxBackgroundDisabled = argb(0xFF212831),
    .comboBoxBorderBrushDisabled = argb(0xFF303A46),
    .comboBoxForegroundDisabled = argb(0xFF77818E),
    .comboBoxDropDownGlyphForegroundDisabled = argb(0xFF66707C),
    .checkBoxForegroundUncheckedDisabled = argb(0xFF77818E),
    .checkBoxCheckBackgroundStrokeUncheckedDisabled = argb(0xFF404B59),
    .checkBoxCheckBackgroundFillUncheckedDisabled = argb(0xFF212831),
    .checkBoxForegroundCheckedDisabled = argb(0xFF77818E),
    .checkBoxCheckBackgroundStrokeCheckedDisabled = argb(0xFF725B52),
    .checkBoxCheckBackgroundFillCheckedDisabled = argb(0xFF725B52),
    .checkBoxCheckGlyphForegroundCheckedDisabled = argb(0xFFD5DAE1),
};

// Obsidian steps its near-black grounds up in small amounts: combo boxes and text fields at
// 0C0C0E, menus at 0E0E10, disabled controls at 121214 and the drop-down at 17171A, so a disabled
// field is slightly lighter than an enabled one. The accent and the three list highlights equal
// Dark's and Vantablack's, with alphas 8C, A6 and BF giving about 55, 65 and 75 %. As in the other
// tables, the designated initialisers must follow the order of the fields in Colors, and a field
// left out would compile but hold an invalid QColor.
const Colors obsidianColors {
    .systemAccent = argb(0xFFE07A3F),
    .comboBoxBackground = argb(0xFF0C0C0E),
    .textControlBackground = argb(0xFF0C0C0E),
    .textControlBackgroundPointerOver = argb(0xFF0C0C0E),
    .textControlBackgroundFocused = argb(0xFF0C0C0E),
    .menuFlyoutPresenterBackground = argb(0xFF0E0E10),
    .comboBoxDropDownBackground = argb(0xFF17171A),
    .comboBoxDropDownBorderBrush = argb(0xFF232326),
    .systemControlHighlightListAccentLowBrush = argb(0x8CE38D5D),
    .systemControlHighlightListAccentMediumBrush = argb(0xA6E38D5D),
    .systemControlHighlightListAccentHighBrush = argb(0xBFE38D5D),
    .textControlBackgroundDisabled = argb(0xFF121214),
    .textControlBorderBrushDisabled = argb(0xFF1F1F22),
    .textControlForegroundDisabled = argb(0xFF6E6E74),
    .comboBoxBackgroundDisabled = argb(0xFF121214),
    .comboBoxBorderBrushDisabled = argb(0xFF1F1F22),
    .comboBoxForegroundDisabled = argb(0xFF6E6E74),
    .comboBoxDropDownGlyphForegroundDisabled = argb(0xFF5C5C62),
    .checkBoxForegroundUncheckedDisabled = argb(0xFF6E6E74),
    .checkBoxCheckBackgroundStrokeUncheckedDisabled = argb(0xFF2C2C30),
    .checkBoxCheckBackgroundFillUncheckedDisabled = argb(0xFF121214),
    .checkBoxForegroundCheckedDisabled = argb(0xFF6E6E74),
    .checkBoxCheckBackgroundStrokeCheckedDisabled = argb(0xFF5E463A),
    .checkBoxCheckBackgroundFillCheckedDisabled = argb(0xFF5E463A),
    .checkBoxCheckGlyphForegroundCheckedDisabled = argb(0xFFD5D5D9),
};

// Vantablack draws its drop-down a little lighter than its black controls.
const Colors vantablackColors {
    .systemAccent = argb(0xFFE07A3F),
    .comboBoxBackground = argb(0xFF000000),
    .textControlBackground = argb(0xFF000000),
    .textControlBackgroundPointerOver = argb(0xFF000000),
    .textControlBackgroundFocused = argb(0xFF000000),
    .menuFlyoutPresenterBackground = argb(0xFF000000),
    .comboBoxDropDownBackground = argb(0xFF111111),
    .comboBoxDropDownBorderBrush = argb(0xFF1E1E1E),
    .systemControlHighlightListAccentLowBrush = argb(0x8CE38D5D),
    .systemControlHighlightListAccentMediumBrush = argb(0xA6E38D5D),
    .systemControlHighlightListAccentHighBrush = argb(0xBFE38D5D),
    .textControlBackgroundDisabled = argb(0xFF0A0A0A),
    .textControlBorderBrushDisabled = argb(0xFF1A1A1A),
    .textControlForegroundDisabled = argb(0xFF6A6A6A),
    .comboBoxBackgroundDisabled = argb(0xFF0A0A0A),
    .comboBoxBorderBrushDisabled = argb(0xFF1A1A1A),
    .comboBoxForegroundDisabled = argb(0xFF6A6A6A),
    .comboBoxDropDownGlyphForegroundDisabled = argb(0xFF555555),
    .checkBoxForegroundUncheckedDisabled = argb(0xFF6A6A6A),
    .checkBoxCheckBackgroundStrokeUncheckedDisabled = argb(0xFF2A2A2A),
    .checkBoxCheckBackgroundFillUncheckedDisabled = argb(0xFF0A0A0A),
    .checkBoxForegroundCheckedDisabled = argb(0xFF6A6A6A),
    .checkBoxCheckBackgroundStrokeCheckedDisabled = argb(0xFF5A4338),
    .checkBoxCheckBackgroundFillCheckedDisabled = argb(0xFF5A4338),
    .checkBoxCheckGlyphForegroundCheckedDisabled = argb(0xFFD5D5D5),
};

} // namespace

// The reference points at a table with static storage, so callers may keep it for as long as the
// program runs and no colours are copied. Default and Light yield the very same object. Default is
// not resolved to a light or dark look here, so a caller that follows some other setting has to
// work out the concrete variant before calling.
const Colors& of(AppThemes::Variant shown) noexcept
{
    // There is no default label, which lets a compiler that warns about unhandled enumerators
    // point out a variant that was added without a case. Such a variant would still run, but with
    // Light's colours.
    switch (shown) {
    case AppThemes::DarkEspresso: return espressoColors;
    case AppThemes::Dark: return darkColors;
    case AppThemes::DarkObsidian: return obsidianColors;
    case AppThemes::DarkVantablack: return vantablackColors;
    case AppThemes::Default:
    case AppThemes::Light: break;
    }
    // Standing after the switch, this return serves the two cases that break and also any value
    // that matches no case, so the function never runs off its end without a result.
    return lightColors;
}

} // namespace Orvo::Desktop::StockColors

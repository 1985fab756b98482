#pragma once

#include "Desktop/Themes/AppThemes.h"

#include <QColor>

namespace Orvo::Desktop {

// The colours the stock controls (text fields, combo boxes, check boxes, menus, list rows) take in each shown
// variant, beside the palette: their disabled look in every variant; in the dark variants the grounds of text
// fields, combo boxes, menus and drop-downs and the three list-accent highlights. Where the program sets no colour
// of its own for a variant, the entry holds the stock style's value, built from the variant's palette. The accent
// is the stock controls' own accent (progress, spinners, checked indicators): one for Light, one for Dark and the
// variants built on it.
namespace StockColors {

struct Colors {
    // The stock controls' accent.
    QColor systemAccent;
    // Grounds of combo boxes and text fields (at rest, under the pointer, focused), menus and drop-down lists.
    QColor comboBoxBackground;
    QColor textControlBackground;
    QColor textControlBackgroundPointerOver;
    QColor textControlBackgroundFocused;
    QColor menuFlyoutPresenterBackground;
    QColor comboBoxDropDownBackground;
    QColor comboBoxDropDownBorderBrush;
    // Selected, pointer-over and pressed list rows (translucent accents).
    QColor systemControlHighlightListAccentLowBrush;
    QColor systemControlHighlightListAccentMediumBrush;
    QColor systemControlHighlightListAccentHighBrush;
    // Disabled text fields, combo boxes and check boxes.
    QColor textControlBackgroundDisabled;
    QColor textControlBorderBrushDisabled;
    QColor textControlForegroundDisabled;
    QColor comboBoxBackgroundDisabled;
    QColor comboBoxBorderBrushDisabled;
    QColor comboBoxForegroundDisabled;
    QColor comboBoxDropDownGlyphForegroundDisabled;
    QColor checkBoxForegroundUncheckedDisabled;
    QColor checkBoxCheckBackgroundStrokeUncheckedDisabled;
    QColor checkBoxCheckBackgroundFillUncheckedDisabled;
    QColor checkBoxForegroundCheckedDisabled;
    QColor checkBoxCheckBackgroundStrokeCheckedDisabled;
    QColor checkBoxCheckBackgroundFillCheckedDisabled;
    QColor checkBoxCheckGlyphForegroundCheckedDisabled;
};

// The stock controls' colours of a shown variant (Default gives Light's).
const Colors& of(AppThemes::Variant shown) noexcept;

} // namespace StockColors

} // namespace Orvo::Desktop

/*
 * Gives QML bindings read-only access to the stock controls' colours and keeps no copy of them.
 * Each getter goes through shown(), which asks the theme for the colour set of its actual variant
 * at that moment. When the theme emits colorsChanged, the constructor's connection emits changed,
 * and the bindings read their getters again. The theme creates the object as its child, so the
 * reference held here stays valid for as long as the object is in use.
 */
#pragma once

#include "Desktop/Themes/StockColors.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// Declared only, because Theme.h includes this header; including it back would make a cycle. A
// reference member and a constructor parameter need no more than the name.
class Theme;

// The stock controls' colours of the variant the theme shows (Theme.stock; see StockColors), announced together with
// the theme's colours.
class StockStyle final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("StockStyle is one of the theme's token groups.")
    Q_PROPERTY(QColor systemAccent READ systemAccent NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxBackground READ comboBoxBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor textControlBackground READ textControlBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor textControlBackgroundPointerOver READ textControlBackgroundPointerOver NOTIFY changed FINAL)
    Q_PROPERTY(QColor textControlBackgroundFocused READ textControlBackgroundFocused NOTIFY changed FINAL)
    Q_PROPERTY(QColor menuFlyoutPresenterBackground READ menuFlyoutPresenterBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxDropDownBackground READ comboBoxDropDownBackground NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxDropDownBorderBrush READ comboBoxDropDownBorderBrush NOTIFY changed FINAL)
    Q_PROPERTY(QColor systemControlHighlightListAccentLowBrush READ systemControlHighlightListAccentLowBrush NOTIFY
            changed FINAL)
    Q_PROPERTY(QColor systemControlHighlightListAccentMediumBrush READ systemControlHighlightListAccentMediumBrush
            NOTIFY changed FINAL)
    Q_PROPERTY(QColor systemControlHighlightListAccentHighBrush READ systemControlHighlightListAccentHighBrush NOTIFY
            changed FINAL)
    Q_PROPERTY(QColor textControlBackgroundDisabled READ textControlBackgroundDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor textControlBorderBrushDisabled READ textControlBorderBrushDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor textControlForegroundDisabled READ textControlForegroundDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxBackgroundDisabled READ comboBoxBackgroundDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxBorderBrushDisabled READ comboBoxBorderBrushDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxForegroundDisabled READ comboBoxForegroundDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor comboBoxDropDownGlyphForegroundDisabled READ comboBoxDropDownGlyphForegroundDisabled NOTIFY
            changed FINAL)
    Q_PROPERTY(QColor checkBoxForegroundUncheckedDisabled READ checkBoxForegroundUncheckedDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor checkBoxCheckBackgroundStrokeUncheckedDisabled READ checkBoxCheckBackgroundStrokeUncheckedDisabled
            NOTIFY changed FINAL)
    Q_PROPERTY(QColor checkBoxCheckBackgroundFillUncheckedDisabled READ checkBoxCheckBackgroundFillUncheckedDisabled
            NOTIFY changed FINAL)
    Q_PROPERTY(QColor checkBoxForegroundCheckedDisabled READ checkBoxForegroundCheckedDisabled NOTIFY changed FINAL)
    Q_PROPERTY(QColor checkBoxCheckBackgroundStrokeCheckedDisabled READ checkBoxCheckBackgroundStrokeCheckedDisabled
            NOTIFY changed FINAL)
    Q_PROPERTY(QColor checkBoxCheckBackgroundFillCheckedDisabled READ checkBoxCheckBackgroundFillCheckedDisabled NOTIFY
            changed FINAL)
    Q_PROPERTY(QColor checkBoxCheckGlyphForegroundCheckedDisabled READ checkBoxCheckGlyphForegroundCheckedDisabled
            NOTIFY changed FINAL)

public:
    // Follows the theme, which owns it.
    explicit StockStyle(Theme& theme);

    // The variant is resolved on each read. With Default requested and a desktop that prefers
    // dark, actualVariant() gives Dark, so this returns systemAccent of the Dark set; after a
    // switch to Light the same call returns the Light one.
    QColor systemAccent() const { return shown().systemAccent; }
    QColor comboBoxBackground() const { return shown().comboBoxBackground; }
    // Theme::palette() uses this same colour as QPalette::Base, so a change to it also reaches
    // whatever is drawn from that palette.
    QColor textControlBackground() const { return shown().textControlBackground; }
    QColor textControlBackgroundPointerOver() const { return shown().textControlBackgroundPointerOver; }
    QColor textControlBackgroundFocused() const { return shown().textControlBackgroundFocused; }
    QColor menuFlyoutPresenterBackground() const { return shown().menuFlyoutPresenterBackground; }
    QColor comboBoxDropDownBackground() const { return shown().comboBoxDropDownBackground; }
    QColor comboBoxDropDownBorderBrush() const { return shown().comboBoxDropDownBorderBrush; }
    // The low, medium and high accent brushes are separate entries of the colour set; none is
    // worked out here from systemAccent or from another strength.
    QColor systemControlHighlightListAccentLowBrush() const { return shown().systemControlHighlightListAccentLowBrush; }
    QColor systemControlHighlightListAccentMediumBrush() const
    {
        return shown().systemControlHighlightListAccentMediumBrush;
    }
    QColor systemControlHighlightListAccentHighBrush() const
    {
        return shown().systemControlHighlightListAccentHighBrush;
    }
    // The disabled colours are read as stored, not faded from the enabled ones. Theme::palette()
    // takes this one for the Base role of its Disabled group.
    QColor textControlBackgroundDisabled() const { return shown().textControlBackgroundDisabled; }
    QColor textControlBorderBrushDisabled() const { return shown().textControlBorderBrushDisabled; }
    // Also the Disabled colour of WindowText, Text and ButtonText in Theme::palette(), so it
    // reaches more than text fields.
    QColor textControlForegroundDisabled() const { return shown().textControlForegroundDisabled; }
    QColor comboBoxBackgroundDisabled() const { return shown().comboBoxBackgroundDisabled; }
    QColor comboBoxBorderBrushDisabled() const { return shown().comboBoxBorderBrushDisabled; }
    QColor comboBoxForegroundDisabled() const { return shown().comboBoxForegroundDisabled; }
    QColor comboBoxDropDownGlyphForegroundDisabled() const { return shown().comboBoxDropDownGlyphForegroundDisabled; }
    // A disabled check box has one set of colours for unchecked and another for checked; the
    // caller picks by the box's state, as nothing here knows it.
    QColor checkBoxForegroundUncheckedDisabled() const { return shown().checkBoxForegroundUncheckedDisabled; }
    QColor checkBoxCheckBackgroundStrokeUncheckedDisabled() const
    {
        return shown().checkBoxCheckBackgroundStrokeUncheckedDisabled;
    }
    QColor checkBoxCheckBackgroundFillUncheckedDisabled() const
    {
        return shown().checkBoxCheckBackgroundFillUncheckedDisabled;
    }
    QColor checkBoxForegroundCheckedDisabled() const { return shown().checkBoxForegroundCheckedDisabled; }
    QColor checkBoxCheckBackgroundStrokeCheckedDisabled() const
    {
        return shown().checkBoxCheckBackgroundStrokeCheckedDisabled;
    }
    QColor checkBoxCheckBackgroundFillCheckedDisabled() const
    {
        return shown().checkBoxCheckBackgroundFillCheckedDisabled;
    }
    QColor checkBoxCheckGlyphForegroundCheckedDisabled() const
    {
        return shown().checkBoxCheckGlyphForegroundCheckedDisabled;
    }

signals:
    // One signal serves all the properties, so a single emission makes every binding on this group
    // read again, even where a colour is the same in both variants. Theme::setVariant() stores the
    // new variant before it emits, so getters called from a handler already give the new colours.
    // Going from Default, shown as Light, to an explicit Light emits nothing here, since the shown
    // variant stays the same.
    void changed();

private:
    // Defined in the source file, where Theme is a complete type. Callers should read a field at
    // once and not keep the reference across a change of variant: it would still name the former
    // variant's set.
    const StockColors::Colors& shown() const;

    Theme& theme_;
};

} // namespace Orvo::Desktop

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the base look every window's stock controls take (Theme.controls): the window's fonts, buttons
// and their accent and danger variants, text fields, combo boxes, list rows, the thin progress bar, the spinner, the
// slim scroll bars and action menus. Lengths are device-independent pixels, times milliseconds.
class ControlStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ControlStyle is one of the theme's token groups.")
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT FINAL)
    Q_PROPERTY(QString codeFontFamily MEMBER codeFontFamily CONSTANT FINAL)
    Q_PROPERTY(int semibold MEMBER semibold CONSTANT FINAL)
    Q_PROPERTY(qreal buttonRadius MEMBER buttonRadius CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPaddingH MEMBER buttonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal buttonPaddingV MEMBER buttonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal disabledOpacity MEMBER disabledOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal filledHoverOpacity MEMBER filledHoverOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal filledPressedOpacity MEMBER filledPressedOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal textFieldRadius MEMBER textFieldRadius CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxRadius MEMBER comboBoxRadius CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxPaddingLeft MEMBER comboBoxPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxPaddingTop MEMBER comboBoxPaddingTop CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxPaddingRight MEMBER comboBoxPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxPaddingBottom MEMBER comboBoxPaddingBottom CONSTANT FINAL)
    Q_PROPERTY(qreal fieldPadding MEMBER fieldPadding CONSTANT FINAL)
    Q_PROPERTY(qreal fieldPaddingLeft MEMBER fieldPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal fieldWidth MEMBER fieldWidth CONSTANT FINAL)
    Q_PROPERTY(qreal fieldHeight MEMBER fieldHeight CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxWidth MEMBER comboBoxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal comboBoxSpacing MEMBER comboBoxSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal checkBoxPadding MEMBER checkBoxPadding CONSTANT FINAL)
    Q_PROPERTY(qreal checkBoxSpacing MEMBER checkBoxSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal checkBoxSize MEMBER checkBoxSize CONSTANT FINAL)
    Q_PROPERTY(qreal checkBoxRadius MEMBER checkBoxRadius CONSTANT FINAL)
    Q_PROPERTY(qreal radioDotSize MEMBER radioDotSize CONSTANT FINAL)
    Q_PROPERTY(QColor onAccent MEMBER onAccent CONSTANT FINAL)
    Q_PROPERTY(qreal listItemSpacing MEMBER listItemSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal listItemIconSize MEMBER listItemIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal listItemPaddingH MEMBER listItemPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal listItemPaddingV MEMBER listItemPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal listItemMinHeight MEMBER listItemMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal listItemRadius MEMBER listItemRadius CONSTANT FINAL)
    Q_PROPERTY(qreal thinProgressHeight MEMBER thinProgressHeight CONSTANT FINAL)
    Q_PROPERTY(qreal progressHeight MEMBER progressHeight CONSTANT FINAL)
    Q_PROPERTY(qreal progressWidth MEMBER progressWidth CONSTANT FINAL)
    Q_PROPERTY(qreal progressSegment MEMBER progressSegment CONSTANT FINAL)
    Q_PROPERTY(int progressCycle MEMBER progressCycle CONSTANT FINAL)
    Q_PROPERTY(qreal spinnerSize MEMBER spinnerSize CONSTANT FINAL)
    Q_PROPERTY(qreal spinnerSweep MEMBER spinnerSweep CONSTANT FINAL)
    Q_PROPERTY(qreal spinnerStrokeWidth MEMBER spinnerStrokeWidth CONSTANT FINAL)
    Q_PROPERTY(int spinnerTurn MEMBER spinnerTurn CONSTANT FINAL)
    Q_PROPERTY(qreal scrollBarThickness MEMBER scrollBarThickness CONSTANT FINAL)
    Q_PROPERTY(qreal scrollBarRadius MEMBER scrollBarRadius CONSTANT FINAL)
    Q_PROPERTY(qreal scrollBarSliverScale MEMBER scrollBarSliverScale CONSTANT FINAL)
    Q_PROPERTY(qreal scrollBarSliverOffset MEMBER scrollBarSliverOffset CONSTANT FINAL)
    Q_PROPERTY(int scrollBarTransition MEMBER scrollBarTransition CONSTANT FINAL)
    Q_PROPERTY(qreal plainMenuWidth MEMBER plainMenuWidth CONSTANT FINAL)
    Q_PROPERTY(qreal menuItemSpacing MEMBER menuItemSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal menuRadius MEMBER menuRadius CONSTANT FINAL)
    Q_PROPERTY(qreal menuPadding MEMBER menuPadding CONSTANT FINAL)
    Q_PROPERTY(qreal menuMinWidth MEMBER menuMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal menuItemFontSize MEMBER menuItemFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal menuItemPaddingH MEMBER menuItemPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal menuItemPaddingV MEMBER menuItemPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal menuItemRadius MEMBER menuItemRadius CONSTANT FINAL)
    Q_PROPERTY(qreal menuIconSize MEMBER menuIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal menuDisabledIconOpacity MEMBER menuDisabledIconOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal menuCaptionFontSize MEMBER menuCaptionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal menuCaptionPaddingLeft MEMBER menuCaptionPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal menuCaptionPaddingTop MEMBER menuCaptionPaddingTop CONSTANT FINAL)
    Q_PROPERTY(qreal menuCaptionPaddingRight MEMBER menuCaptionPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal menuCaptionPaddingBottom MEMBER menuCaptionPaddingBottom CONSTANT FINAL)
    Q_PROPERTY(qreal menuSeparatorMarginH MEMBER menuSeparatorMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal menuSeparatorMarginV MEMBER menuSeparatorMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal toolTipPadding MEMBER toolTipPadding CONSTANT FINAL)
    Q_PROPERTY(qreal toolTipOffset MEMBER toolTipOffset CONSTANT FINAL)
    Q_PROPERTY(qreal toolTipRadius MEMBER toolTipRadius CONSTANT FINAL)
    Q_PROPERTY(int toolTipDelay MEMBER toolTipDelay CONSTANT FINAL)

public:
    using QObject::QObject;

    // The user-interface font of every window, and the font of code text.
    const QString fontFamily = QStringLiteral("Segoe UI,Inter,DejaVu Sans,sans-serif");
    const QString codeFontFamily = QStringLiteral("Consolas,DejaVu Sans Mono,monospace");
    // The weight of semibold text.
    const int semibold = 600;
    // Buttons: rounded, padded, with a one-pixel border; disabled ones fade.
    const qreal buttonRadius = 8;
    const qreal buttonPaddingH = 12;
    const qreal buttonPaddingV = 7;
    const qreal borderWidth = 1;
    const qreal disabledOpacity = 0.38;
    // Accent and danger buttons keep their colour under the pointer and while pressed, and fade instead.
    const qreal filledHoverOpacity = 0.88;
    const qreal filledPressedOpacity = 0.75;
    // Text fields and combo boxes.
    const qreal textFieldRadius = 7;
    const qreal comboBoxRadius = 7;
    const qreal comboBoxPaddingLeft = 12;
    const qreal comboBoxPaddingTop = 6;
    const qreal comboBoxPaddingRight = 0;
    const qreal comboBoxPaddingBottom = 6;
    // Text fields (and the combo box's ground): the stock style's padding and width, one line's height.
    const qreal fieldPadding = 6;
    const qreal fieldPaddingLeft = 10;
    const qreal fieldWidth = 200;
    const qreal fieldHeight = 32;
    const qreal comboBoxWidth = 140;
    const qreal comboBoxSpacing = 8;
    // Check boxes: a rounded box beside the label.
    const qreal checkBoxPadding = 6;
    const qreal checkBoxSpacing = 8;
    const qreal checkBoxSize = 20;
    const qreal checkBoxRadius = 4;
    // Radio buttons: the check box's circle, with a dot a third of it while chosen.
    const qreal radioDotSize = checkBoxSize / 3;
    // The white of text, ticks and glyphs on a filled accent or danger ground, in every variant.
    const QColor onAccent = QColor(255, 255, 255);
    // List rows.
    const qreal listItemSpacing = 8;
    const qreal listItemIconSize = 16;
    const qreal listItemPaddingH = 8;
    const qreal listItemPaddingV = 5;
    const qreal listItemMinHeight = 30;
    const qreal listItemRadius = 4;
    // Progress bars: the thin busy strip, the stock bar's measures, and the segment that sweeps across an
    // indeterminate bar (its share of the bar and the time of one sweep).
    const qreal thinProgressHeight = 2;
    const qreal progressHeight = 4;
    const qreal progressWidth = 116;
    const qreal progressSegment = 0.4;
    const int progressCycle = 1000;
    // The spinner: an arc of 270 degrees that turns once a second.
    const qreal spinnerSize = 32;
    const qreal spinnerSweep = 270;
    const qreal spinnerStrokeWidth = 3;
    const int spinnerTurn = 1000;
    // Slim scroll bars: an 8-pixel track and thumb, drawn as a 2-pixel sliver until the bar is hovered or pressed.
    const qreal scrollBarThickness = 8;
    const qreal scrollBarRadius = 4;
    const qreal scrollBarSliverScale = 0.25;
    const qreal scrollBarSliverOffset = 2;
    const int scrollBarTransition = 100;
    // Plain menus, and action menus: a rounded card of accent icons.
    const qreal plainMenuWidth = 200;
    const qreal menuItemSpacing = 8;
    const qreal menuRadius = 8;
    const qreal menuPadding = 4;
    const qreal menuMinWidth = 230;
    const qreal menuItemFontSize = 12;
    const qreal menuItemPaddingH = 10;
    const qreal menuItemPaddingV = 7;
    const qreal menuItemRadius = 6;
    const qreal menuIconSize = 16;
    const qreal menuDisabledIconOpacity = 0.5;
    const qreal menuCaptionFontSize = 11;
    const qreal menuCaptionPaddingLeft = 10;
    const qreal menuCaptionPaddingTop = 6;
    const qreal menuCaptionPaddingRight = 10;
    const qreal menuCaptionPaddingBottom = 4;
    const qreal menuSeparatorMarginH = 6;
    const qreal menuSeparatorMarginV = 3;
    // Tool tips: their padding, their gap to the item and their rounding are the stock style's.
    const qreal toolTipPadding = 6;
    const qreal toolTipOffset = 3;
    const qreal toolTipRadius = 4;
    const int toolTipDelay = 0;
};

} // namespace Orvo::Desktop

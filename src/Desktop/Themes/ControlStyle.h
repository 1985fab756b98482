#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the base look every window's stock controls take (Theme.controls): the window's fonts, buttons
// and their accent and danger variants, text fields, combo boxes, list rows, the thin progress bar, the spinner, the
// slim scroll bars, action menus and small headings. Lengths are device-independent pixels, times milliseconds.
class ControlStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ControlStyle is one of the theme's token groups.")
    Q_PROPERTY(QString fontFamily MEMBER fontFamily CONSTANT)
    Q_PROPERTY(QString codeFontFamily MEMBER codeFontFamily CONSTANT)
    Q_PROPERTY(int semibold MEMBER semibold CONSTANT)
    Q_PROPERTY(qreal buttonRadius MEMBER buttonRadius CONSTANT)
    Q_PROPERTY(qreal buttonPaddingH MEMBER buttonPaddingH CONSTANT)
    Q_PROPERTY(qreal buttonPaddingV MEMBER buttonPaddingV CONSTANT)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth CONSTANT)
    Q_PROPERTY(qreal disabledOpacity MEMBER disabledOpacity CONSTANT)
    Q_PROPERTY(qreal filledHoverOpacity MEMBER filledHoverOpacity CONSTANT)
    Q_PROPERTY(qreal filledPressedOpacity MEMBER filledPressedOpacity CONSTANT)
    Q_PROPERTY(qreal textFieldRadius MEMBER textFieldRadius CONSTANT)
    Q_PROPERTY(qreal comboBoxRadius MEMBER comboBoxRadius CONSTANT)
    Q_PROPERTY(qreal comboBoxPaddingLeft MEMBER comboBoxPaddingLeft CONSTANT)
    Q_PROPERTY(qreal comboBoxPaddingTop MEMBER comboBoxPaddingTop CONSTANT)
    Q_PROPERTY(qreal comboBoxPaddingRight MEMBER comboBoxPaddingRight CONSTANT)
    Q_PROPERTY(qreal comboBoxPaddingBottom MEMBER comboBoxPaddingBottom CONSTANT)
    Q_PROPERTY(qreal listItemPaddingH MEMBER listItemPaddingH CONSTANT)
    Q_PROPERTY(qreal listItemPaddingV MEMBER listItemPaddingV CONSTANT)
    Q_PROPERTY(qreal listItemMinHeight MEMBER listItemMinHeight CONSTANT)
    Q_PROPERTY(qreal listItemRadius MEMBER listItemRadius CONSTANT)
    Q_PROPERTY(qreal thinProgressHeight MEMBER thinProgressHeight CONSTANT)
    Q_PROPERTY(qreal spinnerSize MEMBER spinnerSize CONSTANT)
    Q_PROPERTY(qreal spinnerSweep MEMBER spinnerSweep CONSTANT)
    Q_PROPERTY(qreal spinnerStrokeWidth MEMBER spinnerStrokeWidth CONSTANT)
    Q_PROPERTY(int spinnerTurn MEMBER spinnerTurn CONSTANT)
    Q_PROPERTY(qreal scrollBarThickness MEMBER scrollBarThickness CONSTANT)
    Q_PROPERTY(qreal scrollBarRadius MEMBER scrollBarRadius CONSTANT)
    Q_PROPERTY(qreal scrollBarSliverScale MEMBER scrollBarSliverScale CONSTANT)
    Q_PROPERTY(qreal scrollBarSliverOffset MEMBER scrollBarSliverOffset CONSTANT)
    Q_PROPERTY(int scrollBarTransition MEMBER scrollBarTransition CONSTANT)
    Q_PROPERTY(qreal menuRadius MEMBER menuRadius CONSTANT)
    Q_PROPERTY(qreal menuPadding MEMBER menuPadding CONSTANT)
    Q_PROPERTY(qreal menuMinWidth MEMBER menuMinWidth CONSTANT)
    Q_PROPERTY(qreal menuItemFontSize MEMBER menuItemFontSize CONSTANT)
    Q_PROPERTY(qreal menuItemPaddingH MEMBER menuItemPaddingH CONSTANT)
    Q_PROPERTY(qreal menuItemPaddingV MEMBER menuItemPaddingV CONSTANT)
    Q_PROPERTY(qreal menuItemRadius MEMBER menuItemRadius CONSTANT)
    Q_PROPERTY(qreal menuIconSize MEMBER menuIconSize CONSTANT)
    Q_PROPERTY(qreal menuDisabledIconOpacity MEMBER menuDisabledIconOpacity CONSTANT)
    Q_PROPERTY(qreal menuCaptionFontSize MEMBER menuCaptionFontSize CONSTANT)
    Q_PROPERTY(qreal menuCaptionPaddingLeft MEMBER menuCaptionPaddingLeft CONSTANT)
    Q_PROPERTY(qreal menuCaptionPaddingTop MEMBER menuCaptionPaddingTop CONSTANT)
    Q_PROPERTY(qreal menuCaptionPaddingRight MEMBER menuCaptionPaddingRight CONSTANT)
    Q_PROPERTY(qreal menuCaptionPaddingBottom MEMBER menuCaptionPaddingBottom CONSTANT)
    Q_PROPERTY(qreal menuSeparatorMarginH MEMBER menuSeparatorMarginH CONSTANT)
    Q_PROPERTY(qreal menuSeparatorMarginV MEMBER menuSeparatorMarginV CONSTANT)
    Q_PROPERTY(qreal headingSpacing MEMBER headingSpacing CONSTANT)
    Q_PROPERTY(qreal headingFontSize MEMBER headingFontSize CONSTANT)
    Q_PROPERTY(int toolTipTransition MEMBER toolTipTransition CONSTANT)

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
    // List rows.
    const qreal listItemPaddingH = 8;
    const qreal listItemPaddingV = 5;
    const qreal listItemMinHeight = 30;
    const qreal listItemRadius = 4;
    // The thin busy bar.
    const qreal thinProgressHeight = 2;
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
    // Action menus: a rounded card of accent icons.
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
    // Small headings: a row of muted 12-pixel texts.
    const qreal headingSpacing = 4;
    const qreal headingFontSize = 12;
    // Tool tips come and go at once.
    const int toolTipTransition = 0;
};

} // namespace Orvo::Desktop

#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The look of the diff view (Theme.diff): its header with the change badge and the line counts, the side headers
// of the split layout, the floating hunk buttons, and what a row paints (its height, the tints of a line's kind, the
// code font and its text colours, the syntax colours of its tokens). Lengths are device-independent pixels; colours
// that do not follow the theme variant are fixed here, the others are the palette's (Theme.diffAddedBrush ...).
class DiffStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DiffStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingH MEMBER headerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingV MEMBER headerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal headerSpacing MEMBER headerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal headerFontSize MEMBER headerFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal modeSelectorWidth MEMBER modeSelectorWidth CONSTANT FINAL)
    Q_PROPERTY(qreal modeSelectorHeight MEMBER modeSelectorHeight CONSTANT FINAL)
    Q_PROPERTY(qreal modeSelectorPaddingH MEMBER modeSelectorPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal modeSelectorPaddingV MEMBER modeSelectorPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal badgeRadius MEMBER badgeRadius CONSTANT FINAL)
    Q_PROPERTY(qreal badgePaddingH MEMBER badgePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal badgePaddingV MEMBER badgePaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal countsSpacing MEMBER countsSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal noticeFontSize MEMBER noticeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noticeOpacity MEMBER noticeOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal sideHeaderFontSize MEMBER sideHeaderFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal sideHeaderMarginH MEMBER sideHeaderMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sideHeaderMarginV MEMBER sideHeaderMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal sideHeaderOpacity MEMBER sideHeaderOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal hunkButtonWidth MEMBER hunkButtonWidth CONSTANT FINAL)
    Q_PROPERTY(qreal hunkButtonHeight MEMBER hunkButtonHeight CONSTANT FINAL)
    Q_PROPERTY(qreal hunkButtonRadius MEMBER hunkButtonRadius CONSTANT FINAL)
    Q_PROPERTY(qreal hunkIconSize MEMBER hunkIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal hunkSpacing MEMBER hunkSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal hunkRightMargin MEMBER hunkRightMargin CONSTANT FINAL)
    Q_PROPERTY(qreal hunkTopOffset MEMBER hunkTopOffset CONSTANT FINAL)
    Q_PROPERTY(qreal hunkDisabledOpacity MEMBER hunkDisabledOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal horizontalBarHeight MEMBER horizontalBarHeight CONSTANT FINAL)
    Q_PROPERTY(qreal horizontalStep MEMBER horizontalStep CONSTANT FINAL)
    Q_PROPERTY(qreal noticeSpacing MEMBER noticeSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal noticeMessageFontSize MEMBER noticeMessageFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noticeMessageOpacity MEMBER noticeMessageOpacity CONSTANT FINAL)

public:
    using QObject::QObject;

    // Every row of the list, in both layouts.
    const qreal rowHeight = 22;
    // The header bar: a border on the chrome with a divider line under it, padding 8,4,8,4.
    const qreal headerPaddingH = 8;
    const qreal headerPaddingV = 4;
    const qreal headerSpacing = 8;
    const qreal headerFontSize = 11;
    const qreal modeSelectorWidth = 108;
    const qreal modeSelectorHeight = 26;
    const qreal modeSelectorPaddingH = 8;
    const qreal modeSelectorPaddingV = 3;
    // The change badge: neutral on the hover colour, the added or removed tint for a new or deleted file.
    const qreal badgeRadius = 10;
    const qreal badgePaddingH = 9;
    const qreal badgePaddingV = 3;
    const qreal countsSpacing = 10;
    // The syntax notice that fills the rest of the header.
    const qreal noticeFontSize = 10;
    const qreal noticeOpacity = 0.6;
    // "Before" and "After" over the split layout's sides.
    const qreal sideHeaderFontSize = 10;
    const qreal sideHeaderMarginH = 10;
    const qreal sideHeaderMarginV = 4;
    const qreal sideHeaderOpacity = 0.65;
    // The floating hunk buttons: 22 by 20, radius 4, a 13-pixel icon, 4 apart, 18 from the right edge, 1 below the
    // top the block gives.
    const qreal hunkButtonWidth = 22;
    const qreal hunkButtonHeight = 20;
    const qreal hunkButtonRadius = 4;
    const qreal hunkIconSize = 13;
    const qreal hunkSpacing = 4;
    const qreal hunkRightMargin = 18;
    const qreal hunkTopOffset = 1;
    // A button whose command cannot take the offer now.
    const qreal hunkDisabledOpacity = 0.5;
    // The horizontal bar shared by all rows: at least 12 high, 36 pixels a step.
    const qreal horizontalBarHeight = 12;
    const qreal horizontalStep = 36;
    // The notice standing in for a diff that is not shown.
    const qreal noticeSpacing = 8;
    const qreal noticeMessageFontSize = 12;
    const qreal noticeMessageOpacity = 0.7;

    // --- What a row paints (not read from QML: the row control paints in C++).
    // The code font, its size for the text and for the line numbers, and the numbers' opacity.
    static QString codeFontFamilies() { return QStringLiteral("Cascadia Mono,Consolas,DejaVu Sans Mono,monospace"); }
    static constexpr int textPixelSize = 12;
    static constexpr int numbersPixelSize = 11;
    static constexpr qreal numbersOpacity = 0.45;
    // The tints of a line by kind; the filler marks the empty side of a split row and the divider.
    static QColor addedLineTint() { return QColor::fromRgba(0x2443A477); }
    static QColor removedLineTint() { return QColor::fromRgba(0x24DB6464); }
    static QColor headerLineTint() { return QColor::fromRgba(0x14438ADB); }
    static QColor fillerTint() { return QColor::fromRgba(0x087F7F7F); }
    static QColor darkText() { return QColor::fromRgb(0xDC, 0xE1, 0xE8); }
    static QColor lightText() { return QColor::fromRgb(0x25, 0x2B, 0x34); }
    // The escapes "\uXXXX" a line's hidden marks are drawn as: apart from the code's own text and its syntax colours.
    static QColor darkEscapeText() { return QColor::fromRgb(0xFF, 0xA6, 0x57); }
    static QColor lightEscapeText() { return QColor::fromRgb(0xB3, 0x4D, 0x00); }
    // The divider between the two sides of a split row, and the gaps a row's text keeps.
    static constexpr qreal dividerWidth = 5;
    static constexpr qreal numbersGap = 4;
    static constexpr qreal textGap = 4;
    static constexpr qreal numbersTop = 3;
    static constexpr qreal textTop = 2;
};

} // namespace Orvo::Desktop

#pragma once

#include <QColor>
#include <QList>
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
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(qreal headerPaddingH MEMBER headerPaddingH CONSTANT)
    Q_PROPERTY(qreal headerPaddingV MEMBER headerPaddingV CONSTANT)
    Q_PROPERTY(qreal headerSpacing MEMBER headerSpacing CONSTANT)
    Q_PROPERTY(qreal headerFontSize MEMBER headerFontSize CONSTANT)
    Q_PROPERTY(qreal modeSelectorWidth MEMBER modeSelectorWidth CONSTANT)
    Q_PROPERTY(qreal modeSelectorHeight MEMBER modeSelectorHeight CONSTANT)
    Q_PROPERTY(qreal modeSelectorPaddingH MEMBER modeSelectorPaddingH CONSTANT)
    Q_PROPERTY(qreal modeSelectorPaddingV MEMBER modeSelectorPaddingV CONSTANT)
    Q_PROPERTY(qreal badgeRadius MEMBER badgeRadius CONSTANT)
    Q_PROPERTY(qreal badgePaddingH MEMBER badgePaddingH CONSTANT)
    Q_PROPERTY(qreal badgePaddingV MEMBER badgePaddingV CONSTANT)
    Q_PROPERTY(qreal countsSpacing MEMBER countsSpacing CONSTANT)
    Q_PROPERTY(qreal noticeFontSize MEMBER noticeFontSize CONSTANT)
    Q_PROPERTY(qreal noticeOpacity MEMBER noticeOpacity CONSTANT)
    Q_PROPERTY(qreal sideHeaderFontSize MEMBER sideHeaderFontSize CONSTANT)
    Q_PROPERTY(qreal sideHeaderMarginH MEMBER sideHeaderMarginH CONSTANT)
    Q_PROPERTY(qreal sideHeaderMarginV MEMBER sideHeaderMarginV CONSTANT)
    Q_PROPERTY(qreal sideHeaderOpacity MEMBER sideHeaderOpacity CONSTANT)
    Q_PROPERTY(qreal hunkButtonWidth MEMBER hunkButtonWidth CONSTANT)
    Q_PROPERTY(qreal hunkButtonHeight MEMBER hunkButtonHeight CONSTANT)
    Q_PROPERTY(qreal hunkButtonRadius MEMBER hunkButtonRadius CONSTANT)
    Q_PROPERTY(qreal hunkIconSize MEMBER hunkIconSize CONSTANT)
    Q_PROPERTY(qreal hunkSpacing MEMBER hunkSpacing CONSTANT)
    Q_PROPERTY(qreal hunkRightMargin MEMBER hunkRightMargin CONSTANT)
    Q_PROPERTY(qreal hunkTopOffset MEMBER hunkTopOffset CONSTANT)
    Q_PROPERTY(qreal horizontalBarHeight MEMBER horizontalBarHeight CONSTANT)
    Q_PROPERTY(qreal horizontalStep MEMBER horizontalStep CONSTANT)
    Q_PROPERTY(qreal noticeSpacing MEMBER noticeSpacing CONSTANT)
    Q_PROPERTY(qreal noticeMessageFontSize MEMBER noticeMessageFontSize CONSTANT)
    Q_PROPERTY(qreal noticeMessageOpacity MEMBER noticeMessageOpacity CONSTANT)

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
    // The divider between the two sides of a split row, and the gaps a row's text keeps.
    static constexpr qreal dividerWidth = 5;
    static constexpr qreal numbersGap = 4;
    static constexpr qreal textGap = 4;
    static constexpr qreal numbersTop = 3;
    static constexpr qreal textTop = 2;
    // The colours of the syntax kinds (keyword, string, comment, number, type, method, member, tag), as the code
    // text of the other views shows them.
    static const QList<QColor>& syntaxColors(bool dark)
    {
        static const QList<QColor> darkColors = { QColor(0x6C, 0x95, 0xEB), QColor(0xC9, 0xA2, 0x6D),
            QColor(0x85, 0xC4, 0x6C), QColor(0xED, 0x94, 0xC0), QColor(0xC1, 0x91, 0xFF), QColor(0x39, 0xCC, 0x9B),
            QColor(0x66, 0xC3, 0xCC), QColor(0xE8, 0xBF, 0x6A) };
        static const QList<QColor> lightColors = { QColor(0x00, 0x33, 0xB3), QColor(0x06, 0x7D, 0x17),
            QColor(0x8C, 0x8C, 0x8C), QColor(0x17, 0x50, 0xEB), QColor(0x7B, 0x2F, 0xBE), QColor(0x00, 0x62, 0x7A),
            QColor(0x87, 0x10, 0x94), QColor(0x9E, 0x6A, 0x03) };
        return dark ? darkColors : lightColors;
    }
};

} // namespace Orvo::Desktop

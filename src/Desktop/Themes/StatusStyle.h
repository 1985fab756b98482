#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the file status page (Theme.status): its banners, the headers of the staged and unstaged lists,
// their rows and empty states, the diff side's empty state, and the notification banners above the workspace.
// Lengths are device-independent pixels.
class StatusStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("StatusStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal bannerPaddingH MEMBER bannerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal bannerPaddingV MEMBER bannerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal errorPaddingV MEMBER errorPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal warningMaxHeight MEMBER warningMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal bannerFontSize MEMBER bannerFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal bannerSpacing MEMBER bannerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal bannerIconSize MEMBER bannerIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal bannerLeadMargin MEMBER bannerLeadMargin CONSTANT FINAL)
    Q_PROPERTY(qreal bannerButtonPaddingH MEMBER bannerButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal bannerButtonPaddingV MEMBER bannerButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal bannerButtonIconSize MEMBER bannerButtonIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal bannerButtonSpacing MEMBER bannerButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingH MEMBER headerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingV MEMBER headerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal headingSpacing MEMBER headingSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal headingFontSize MEMBER headingFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal discardMarginRight MEMBER discardMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal discardIconSize MEMBER discardIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionFontSize MEMBER actionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal codeColumnWidth MEMBER codeColumnWidth CONSTANT FINAL)
    Q_PROPERTY(qreal codeFontSize MEMBER codeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pathFontSize MEMBER pathFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal rowPaddingH MEMBER rowPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal emptyFontSize MEMBER emptyFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyOpacity MEMBER emptyOpacity CONSTANT FINAL)

public:
    using QObject::QObject;

    // The page's merge-conflict and submodule banners and the window's notification strips: padding (the error
    // strip is taller), the warning strip's height limit, text, icon, the lead's margin and the banner's button.
    const qreal bannerPaddingH = 16;
    const qreal bannerPaddingV = 8;
    const qreal errorPaddingV = 10;
    const qreal warningMaxHeight = 110;
    const qreal bannerFontSize = 12;
    const qreal bannerSpacing = 10;
    const qreal bannerIconSize = 17;
    const qreal bannerLeadMargin = 4;
    const qreal bannerButtonPaddingH = 12;
    const qreal bannerButtonPaddingV = 5;
    const qreal bannerButtonIconSize = 14;
    const qreal bannerButtonSpacing = 7;
    // A list's header: its padding, the title, separator and count, the discard icon button and the stage or unstage
    // button.
    const qreal headerPaddingH = 12;
    const qreal headerPaddingV = 6;
    const qreal headingSpacing = 4;
    const qreal headingFontSize = 12;
    const qreal discardMarginRight = 6;
    const qreal discardIconSize = 14;
    const qreal actionFontSize = 11;
    const qreal actionPaddingH = 8;
    const qreal actionPaddingV = 4;
    // A file row: the code column, the code's and the path's text, the row's side padding and height.
    const qreal codeColumnWidth = 25;
    const qreal codeFontSize = 11;
    const qreal pathFontSize = 12;
    const qreal rowPaddingH = 12;
    const qreal rowHeight = 22;
    // The text over an empty list.
    const qreal emptyFontSize = 12;
    const qreal emptyOpacity = 0.5;
};

} // namespace Orvo::Desktop

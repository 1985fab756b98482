#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the repository list page (Theme.repositories): its notes and group headings, the status badges
// of its rows, its filter, kebab, action and fold buttons, the list's rows and the page's cards. Lengths are
// device-independent pixels.
class RepositoriesStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("RepositoriesStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal pageMarginH MEMBER pageMarginH CONSTANT)
    Q_PROPERTY(qreal pageMarginTop MEMBER pageMarginTop CONSTANT)
    Q_PROPERTY(qreal blockSpacing MEMBER blockSpacing CONSTANT)
    Q_PROPERTY(qreal listSpacing MEMBER listSpacing CONSTANT)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT)
    Q_PROPERTY(qreal groupFontSize MEMBER groupFontSize CONSTANT)
    Q_PROPERTY(qreal badgeRadius MEMBER badgeRadius CONSTANT)
    Q_PROPERTY(qreal badgePaddingH MEMBER badgePaddingH CONSTANT)
    Q_PROPERTY(qreal badgePaddingV MEMBER badgePaddingV CONSTANT)
    Q_PROPERTY(qreal badgeFontSize MEMBER badgeFontSize CONSTANT)
    Q_PROPERTY(qreal filterPaddingH MEMBER filterPaddingH CONSTANT)
    Q_PROPERTY(qreal filterPaddingV MEMBER filterPaddingV CONSTANT)
    Q_PROPERTY(qreal filterFontSize MEMBER filterFontSize CONSTANT)
    Q_PROPERTY(qreal filterMinWidth MEMBER filterMinWidth CONSTANT)
    Q_PROPERTY(qreal kebabPaddingH MEMBER kebabPaddingH CONSTANT)
    Q_PROPERTY(qreal kebabPaddingV MEMBER kebabPaddingV CONSTANT)
    Q_PROPERTY(qreal kebabFontSize MEMBER kebabFontSize CONSTANT)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT)
    Q_PROPERTY(qreal actionFontSize MEMBER actionFontSize CONSTANT)
    Q_PROPERTY(qreal foldPadding MEMBER foldPadding CONSTANT)
    Q_PROPERTY(qreal foldMargin MEMBER foldMargin CONSTANT)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(qreal rowTextSpacing MEMBER rowTextSpacing CONSTANT)
    Q_PROPERTY(qreal nameFontSize MEMBER nameFontSize CONSTANT)
    Q_PROPERTY(qreal pathFontSize MEMBER pathFontSize CONSTANT)
    Q_PROPERTY(qreal rowPaddingH MEMBER rowPaddingH CONSTANT)
    Q_PROPERTY(qreal rowPaddingV MEMBER rowPaddingV CONSTANT)
    Q_PROPERTY(qreal rowRadius MEMBER rowRadius CONSTANT)
    Q_PROPERTY(qreal rowMargin MEMBER rowMargin CONSTANT)
    Q_PROPERTY(qreal rowMinHeight MEMBER rowMinHeight CONSTANT)
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(qreal cardPadding MEMBER cardPadding CONSTANT)
    Q_PROPERTY(qreal cardBorderWidth MEMBER cardBorderWidth CONSTANT)

public:
    using QObject::QObject;

    // The page's main column: its margins, the gap between its blocks and within the list block.
    const qreal pageMarginH = 24;
    const qreal pageMarginTop = 20;
    const qreal blockSpacing = 20;
    const qreal listSpacing = 6;
    // Muted notes and group headings.
    const qreal noteFontSize = 12;
    const qreal groupFontSize = 15;
    // Status badges: a pill of small text.
    const qreal badgeRadius = 10;
    const qreal badgePaddingH = 9;
    const qreal badgePaddingV = 3;
    const qreal badgeFontSize = 11;
    // Filter, kebab, action and fold buttons.
    const qreal filterPaddingH = 18;
    const qreal filterPaddingV = 7;
    const qreal filterFontSize = 12;
    const qreal filterMinWidth = 72;
    const qreal kebabPaddingH = 8;
    const qreal kebabPaddingV = 2;
    const qreal kebabFontSize = 16;
    const qreal actionPaddingH = 14;
    const qreal actionPaddingV = 10;
    const qreal actionFontSize = 13;
    const qreal foldPadding = 6;
    const qreal foldMargin = 10;
    // The list's rows: a name over the folder (a gap of 3), then the badges, 12 apart.
    const qreal rowSpacing = 12;
    const qreal rowTextSpacing = 3;
    const qreal nameFontSize = 14;
    const qreal pathFontSize = 11;
    const qreal rowPaddingH = 12;
    const qreal rowPaddingV = 10;
    const qreal rowRadius = 8;
    const qreal rowMargin = 2;
    const qreal rowMinHeight = 56;
    // The page's cards.
    const qreal cardRadius = 8;
    const qreal cardPadding = 14;
    const qreal cardBorderWidth = 1;
};

} // namespace Orvo::Desktop

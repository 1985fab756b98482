#pragma once

#include <QColor>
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
    Q_PROPERTY(qreal pageMarginH MEMBER pageMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal pageMarginTop MEMBER pageMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal blockSpacing MEMBER blockSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal listSpacing MEMBER listSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal groupFontSize MEMBER groupFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal badgeRadius MEMBER badgeRadius CONSTANT FINAL)
    Q_PROPERTY(qreal badgePaddingH MEMBER badgePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal badgePaddingV MEMBER badgePaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal badgeFontSize MEMBER badgeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal filterPaddingH MEMBER filterPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal filterPaddingV MEMBER filterPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal filterFontSize MEMBER filterFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal filterMinWidth MEMBER filterMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal kebabPaddingH MEMBER kebabPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal kebabPaddingV MEMBER kebabPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal kebabFontSize MEMBER kebabFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal actionFontSize MEMBER actionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal foldPadding MEMBER foldPadding CONSTANT FINAL)
    Q_PROPERTY(qreal foldMargin MEMBER foldMargin CONSTANT FINAL)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal rowTextSpacing MEMBER rowTextSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal nameFontSize MEMBER nameFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pathFontSize MEMBER pathFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal rowPaddingH MEMBER rowPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal rowPaddingV MEMBER rowPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal rowRadius MEMBER rowRadius CONSTANT FINAL)
    Q_PROPERTY(qreal rowMargin MEMBER rowMargin CONSTANT FINAL)
    Q_PROPERTY(qreal rowMinHeight MEMBER rowMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal cardPadding MEMBER cardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal cardBorderWidth MEMBER cardBorderWidth CONSTANT FINAL)
    Q_PROPERTY(QColor accentIconColor MEMBER accentIconColor CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarWidth MEMBER sidebarWidth CONSTANT FINAL)
    Q_PROPERTY(qreal detailsWidth MEMBER detailsWidth CONSTANT FINAL)
    Q_PROPERTY(qreal headingFontSize MEMBER headingFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal searchTopMargin MEMBER searchTopMargin CONSTANT FINAL)
    Q_PROPERTY(qreal searchBottomMargin MEMBER searchBottomMargin CONSTANT FINAL)
    Q_PROPERTY(qreal searchSpacing MEMBER searchSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal busyRowHeight MEMBER busyRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal listsTopMargin MEMBER listsTopMargin CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarMarginH MEMBER sidebarMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarMarginV MEMBER sidebarMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarSpacing MEMBER sidebarSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal captionIndent MEMBER captionIndent CONSTANT FINAL)
    Q_PROPERTY(qreal captionGap MEMBER captionGap CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarSeparatorMarginH MEMBER sidebarSeparatorMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarSeparatorMarginV MEMBER sidebarSeparatorMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarIconSize MEMBER sidebarIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarFontSize MEMBER sidebarFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal rowIconSize MEMBER rowIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal badgeCheckSize MEMBER badgeCheckSize CONSTANT FINAL)
    Q_PROPERTY(qreal badgeSpacing MEMBER badgeSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal hintMarginH MEMBER hintMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal hintMarginV MEMBER hintMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal groupHeaderSpacing MEMBER groupHeaderSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal groupIconSize MEMBER groupIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal loadPaddingH MEMBER loadPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal loadPaddingV MEMBER loadPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal loadIconSize MEMBER loadIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal loadSpacing MEMBER loadSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal messageMarginV MEMBER messageMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal groupBottomMargin MEMBER groupBottomMargin CONSTANT FINAL)
    Q_PROPERTY(qreal detailsMarginH MEMBER detailsMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal detailsMarginV MEMBER detailsMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal detailsSpacing MEMBER detailsSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal plateSize MEMBER plateSize CONSTANT FINAL)
    Q_PROPERTY(qreal plateIconSize MEMBER plateIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal providerPlateIconSize MEMBER providerPlateIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyTitleFontSize MEMBER emptyTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsNameFontSize MEMBER detailsNameFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal linkSpacing MEMBER linkSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal linkIconSize MEMBER linkIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal linkFontSize MEMBER linkFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal factsColumnSpacing MEMBER factsColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal factsRowSpacing MEMBER factsRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal factIconSize MEMBER factIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal factSpacing MEMBER factSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal factFontSize MEMBER factFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal factSmallFontSize MEMBER factSmallFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionContentSpacing MEMBER actionContentSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionIconSize MEMBER actionIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardSpacing MEMBER cardSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardButtonSpacing MEMBER cardButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardFontSize MEMBER cardFontSize CONSTANT FINAL)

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
    // The icons and texts inside the accent-filled action buttons, in every variant.
    const QColor accentIconColor = QColor(Qt::white);
    // The page's three columns: the scope sidebar and the details pane keep their widths, the lists take the rest.
    const qreal sidebarWidth = 230;
    const qreal detailsWidth = 340;
    // The main column: its heading, the search row under it and the busy bar's row, always this high.
    const qreal headingFontSize = 21;
    const qreal searchTopMargin = 14;
    const qreal searchBottomMargin = 6;
    const qreal searchSpacing = 8;
    const qreal busyRowHeight = 8;
    // The scrolling lists, reaching over the column's right margin to the divider.
    const qreal listsTopMargin = 4;
    // The scope sidebar: its margins, the gap between its buttons, its captions, separator, icons and font.
    const qreal sidebarMarginH = 12;
    const qreal sidebarMarginV = 18;
    const qreal sidebarSpacing = 4;
    const qreal captionIndent = 8;
    const qreal captionGap = 10;
    const qreal sidebarSeparatorMarginH = 6;
    const qreal sidebarSeparatorMarginV = 14;
    const qreal sidebarIconSize = 18;
    const qreal sidebarFontSize = 12;
    // A row's icon, its status badge's check mark and the gap inside the badge; the hint under an empty list.
    const qreal rowIconSize = 22;
    const qreal badgeCheckSize = 12;
    const qreal badgeSpacing = 5;
    const qreal hintMarginH = 12;
    const qreal hintMarginV = 4;
    // An account group: its header's gap, provider icon, load button with its cloud icon, message margins and the room
    // under it.
    const qreal groupHeaderSpacing = 10;
    const qreal groupIconSize = 20;
    const qreal loadPaddingH = 12;
    const qreal loadPaddingV = 6;
    const qreal loadIconSize = 16;
    const qreal loadSpacing = 8;
    const qreal messageMarginV = 2;
    const qreal groupBottomMargin = 12;
    // The details pane: its margins and gaps, the round plate with its icon, the name, the link line, the facts grid
    // and the buttons' contents.
    const qreal detailsMarginH = 26;
    const qreal detailsMarginV = 30;
    const qreal detailsSpacing = 14;
    const qreal plateSize = 84;
    const qreal plateIconSize = 40;
    const qreal providerPlateIconSize = 42;
    const qreal emptyTitleFontSize = 20;
    const qreal detailsNameFontSize = 22;
    const qreal linkSpacing = 8;
    const qreal linkIconSize = 16;
    const qreal linkFontSize = 12;
    const qreal factsColumnSpacing = 14;
    const qreal factsRowSpacing = 12;
    const qreal factIconSize = 20;
    const qreal factSpacing = 2;
    const qreal factFontSize = 13;
    const qreal factSmallFontSize = 12;
    const qreal actionContentSpacing = 10;
    const qreal actionIconSize = 18;
    const qreal cardSpacing = 10;
    const qreal cardButtonSpacing = 8;
    const qreal cardFontSize = 12;
};

} // namespace Orvo::Desktop

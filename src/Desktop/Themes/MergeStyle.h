#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the merge, rebase and conflict views (Theme.merge): the markers notice and the conflict lists.
// Lengths are device-independent pixels.
class MergeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MergeStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal stripRadius MEMBER stripRadius CONSTANT)
    Q_PROPERTY(qreal stripPaddingH MEMBER stripPaddingH CONSTANT)
    Q_PROPERTY(qreal stripPaddingV MEMBER stripPaddingV CONSTANT)
    Q_PROPERTY(qreal stripSpacing MEMBER stripSpacing CONSTANT)
    Q_PROPERTY(qreal stripIconSize MEMBER stripIconSize CONSTANT)
    Q_PROPERTY(qreal stripLeadMargin MEMBER stripLeadMargin CONSTANT)
    Q_PROPERTY(qreal stripFontSize MEMBER stripFontSize CONSTANT)
    Q_PROPERTY(qreal headingPaddingH MEMBER headingPaddingH CONSTANT)
    Q_PROPERTY(qreal headingPaddingV MEMBER headingPaddingV CONSTANT)
    Q_PROPERTY(qreal headingSpacing MEMBER headingSpacing CONSTANT)
    Q_PROPERTY(qreal headingIconSize MEMBER headingIconSize CONSTANT)
    Q_PROPERTY(qreal headingFontSize MEMBER headingFontSize CONSTANT)
    Q_PROPERTY(qreal resolvedHeadingMarginTop MEMBER resolvedHeadingMarginTop CONSTANT)
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight CONSTANT)
    Q_PROPERTY(qreal rowPaddingH MEMBER rowPaddingH CONSTANT)
    Q_PROPERTY(qreal rowMarkWidth MEMBER rowMarkWidth CONSTANT)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(qreal pathFontSize MEMBER pathFontSize CONSTANT)
    Q_PROPERTY(qreal blocksFontSize MEMBER blocksFontSize CONSTANT)
    Q_PROPERTY(qreal tagFontSize MEMBER tagFontSize CONSTANT)
    Q_PROPERTY(qreal tagPaddingH MEMBER tagPaddingH CONSTANT)
    Q_PROPERTY(qreal tagRadius MEMBER tagRadius CONSTANT)
    Q_PROPERTY(qreal emptyFontSize MEMBER emptyFontSize CONSTANT)
    Q_PROPERTY(qreal emptyMarginH MEMBER emptyMarginH CONSTANT)
    Q_PROPERTY(qreal emptyMarginV MEMBER emptyMarginV CONSTANT)
    Q_PROPERTY(qreal conflictListShare MEMBER conflictListShare CONSTANT)
    Q_PROPERTY(qreal conflictListMinHeight MEMBER conflictListMinHeight CONSTANT)
    Q_PROPERTY(qreal groupIconSize MEMBER groupIconSize CONSTANT)
    Q_PROPERTY(qreal groupSpacing MEMBER groupSpacing CONSTANT)
    Q_PROPERTY(qreal groupNoteFontSize MEMBER groupNoteFontSize CONSTANT)
    Q_PROPERTY(qreal groupMaxHeight MEMBER groupMaxHeight CONSTANT)
    Q_PROPERTY(qreal groupRowPaddingH MEMBER groupRowPaddingH CONSTANT)
    Q_PROPERTY(qreal groupRowPaddingV MEMBER groupRowPaddingV CONSTANT)
    Q_PROPERTY(qreal groupRowSpacing MEMBER groupRowSpacing CONSTANT)
    Q_PROPERTY(qreal groupRowFontSize MEMBER groupRowFontSize CONSTANT)

public:
    explicit MergeStyle(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The warning strips (the markers notice).
    const qreal stripRadius = 8;
    const qreal stripPaddingH = 12;
    const qreal stripPaddingV = 8;
    const qreal stripSpacing = 10;
    const qreal stripIconSize = 16;
    const qreal stripLeadMargin = 4;
    const qreal stripFontSize = 12;

    // The conflict files panel: its two headings, rows, tags and the empty line.
    const qreal headingPaddingH = 12;
    const qreal headingPaddingV = 6;
    const qreal headingSpacing = 6;
    const qreal headingIconSize = 14;
    const qreal headingFontSize = 11;
    const qreal resolvedHeadingMarginTop = 4;
    const qreal rowHeight = 24;
    const qreal rowPaddingH = 12;
    const qreal rowMarkWidth = 22;
    const qreal rowSpacing = 6;
    const qreal pathFontSize = 12;
    const qreal blocksFontSize = 11;
    const qreal tagFontSize = 11;
    const qreal tagPaddingH = 6;
    const qreal tagRadius = 4;
    const qreal emptyFontSize = 12;
    const qreal emptyMarginH = 12;
    const qreal emptyMarginV = 8;
    // The unresolved list takes at most this share of the column's height, and never less than the floor.
    const qreal conflictListShare = 0.55;
    const qreal conflictListMinHeight = 48;

    // The conflict group above the unstaged files: its header and rows; its rows scroll beyond the height limit.
    const qreal groupIconSize = 14;
    const qreal groupSpacing = 6;
    const qreal groupNoteFontSize = 11;
    const qreal groupMaxHeight = 180;
    const qreal groupRowPaddingH = 12;
    const qreal groupRowPaddingV = 5;
    const qreal groupRowSpacing = 8;
    const qreal groupRowFontSize = 12;
};

} // namespace Orvo::Desktop

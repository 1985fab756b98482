#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the flyout pickers (Theme.pickers): branches, remotes, upstreams, stashes and tags. The frame has
// no padding and lies on the menu ground with a divider-coloured border; its filter box keeps the menu ground under
// the pointer and while focused. A branch row is a full-width transparent button (hover ground under the pointer,
// the selected ground and semibold for the current branch); a plain row is taller; a stash row is padded like a
// branch row but one pixel taller. The small icon buttons of a row (delete, row action, row menu) are transparent
// and rounded: the delete button's icon is muted and faded until the pointer is over it (danger tint, removed-line
// colour); a row action's likewise (selected ground, accent icon); the row menu button stays hidden until its row
// is under the pointer or its menu is open. Section headers are small semibold muted captions. Lengths are
// device-independent pixels; a margin is left, top, right, bottom.
class PickerStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PickerStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal framePadding MEMBER framePadding CONSTANT)
    Q_PROPERTY(qreal rowFontSize MEMBER rowFontSize CONSTANT)
    Q_PROPERTY(qreal branchPaddingLeft MEMBER branchPaddingLeft CONSTANT)
    Q_PROPERTY(qreal branchPaddingRight MEMBER branchPaddingRight CONSTANT)
    Q_PROPERTY(qreal branchPaddingV MEMBER branchPaddingV CONSTANT)
    Q_PROPERTY(int currentWeight MEMBER currentWeight CONSTANT)
    Q_PROPERTY(qreal plainPaddingH MEMBER plainPaddingH CONSTANT)
    Q_PROPERTY(qreal plainPaddingV MEMBER plainPaddingV CONSTANT)
    Q_PROPERTY(qreal stashPaddingLeft MEMBER stashPaddingLeft CONSTANT)
    Q_PROPERTY(qreal stashPaddingRight MEMBER stashPaddingRight CONSTANT)
    Q_PROPERTY(qreal stashPaddingV MEMBER stashPaddingV CONSTANT)
    Q_PROPERTY(qreal iconButtonPadding MEMBER iconButtonPadding CONSTANT)
    Q_PROPERTY(qreal iconButtonRadius MEMBER iconButtonRadius CONSTANT)
    Q_PROPERTY(qreal restingIconOpacity MEMBER restingIconOpacity CONSTANT)
    Q_PROPERTY(qreal rowMoreRestingOpacity MEMBER rowMoreRestingOpacity CONSTANT)
    Q_PROPERTY(qreal sectionFontSize MEMBER sectionFontSize CONSTANT)
    Q_PROPERTY(int sectionWeight MEMBER sectionWeight CONSTANT)
    Q_PROPERTY(qreal sectionMarginLeft MEMBER sectionMarginLeft CONSTANT)
    Q_PROPERTY(qreal sectionMarginTop MEMBER sectionMarginTop CONSTANT)
    Q_PROPERTY(qreal sectionMarginRight MEMBER sectionMarginRight CONSTANT)
    Q_PROPERTY(qreal sectionMarginBottom MEMBER sectionMarginBottom CONSTANT)

public:
    using QObject::QObject;

    const qreal framePadding = 0;
    const qreal rowFontSize = 12;
    // Branch, remote and upstream rows: 10,4,6,4; the current branch is semibold.
    const qreal branchPaddingLeft = 10;
    const qreal branchPaddingRight = 6;
    const qreal branchPaddingV = 4;
    const int currentWeight = 600;
    // The taller plain row: 10,7,10,7.
    const qreal plainPaddingH = 10;
    const qreal plainPaddingV = 7;
    // Stash rows: 10,5,6,5.
    const qreal stashPaddingLeft = 10;
    const qreal stashPaddingRight = 6;
    const qreal stashPaddingV = 5;
    // Delete, row action and row menu buttons: padding 5 all round, corner radius 6; their icons at rest.
    const qreal iconButtonPadding = 5;
    const qreal iconButtonRadius = 6;
    const qreal restingIconOpacity = 0.45;
    const qreal rowMoreRestingOpacity = 0;
    // Section headers: 10 px semibold, margin 10,10,0,4.
    const qreal sectionFontSize = 10;
    const int sectionWeight = 600;
    const qreal sectionMarginLeft = 10;
    const qreal sectionMarginTop = 10;
    const qreal sectionMarginRight = 0;
    const qreal sectionMarginBottom = 4;
};

} // namespace Orvo::Desktop

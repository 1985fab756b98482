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
    Q_PROPERTY(qreal framePadding MEMBER framePadding CONSTANT FINAL)
    Q_PROPERTY(qreal rowFontSize MEMBER rowFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal branchPaddingLeft MEMBER branchPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal branchPaddingRight MEMBER branchPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal branchPaddingV MEMBER branchPaddingV CONSTANT FINAL)
    Q_PROPERTY(int currentWeight MEMBER currentWeight CONSTANT FINAL)
    Q_PROPERTY(qreal plainPaddingH MEMBER plainPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal plainPaddingV MEMBER plainPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal stashPaddingLeft MEMBER stashPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal stashPaddingRight MEMBER stashPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal stashPaddingV MEMBER stashPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal iconButtonPadding MEMBER iconButtonPadding CONSTANT FINAL)
    Q_PROPERTY(qreal iconButtonRadius MEMBER iconButtonRadius CONSTANT FINAL)
    Q_PROPERTY(qreal restingIconOpacity MEMBER restingIconOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal rowMoreRestingOpacity MEMBER rowMoreRestingOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal sectionFontSize MEMBER sectionFontSize CONSTANT FINAL)
    Q_PROPERTY(int sectionWeight MEMBER sectionWeight CONSTANT FINAL)
    Q_PROPERTY(qreal sectionMarginLeft MEMBER sectionMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal sectionMarginTop MEMBER sectionMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal sectionMarginBottom MEMBER sectionMarginBottom CONSTANT FINAL)
    // --- The branch, tag and stash flyouts, the sidebar buttons that open them and their dialogs.
    Q_PROPERTY(qreal branchPickerWidth MEMBER branchPickerWidth CONSTANT FINAL)
    Q_PROPERTY(qreal listPickerWidth MEMBER listPickerWidth CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginLeft MEMBER pickerMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginTop MEMBER pickerMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginRight MEMBER pickerMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal pickerMarginBottom MEMBER pickerMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal pickerSpacing MEMBER pickerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pickerTitleFontSize MEMBER pickerTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal searchFontSize MEMBER searchFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyFontSize MEMBER emptyFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyMarginH MEMBER emptyMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal emptyMarginV MEMBER emptyMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal listMaxHeight MEMBER listMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal listSpacing MEMBER listSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal branchCellSpacing MEMBER branchCellSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal entryCellSpacing MEMBER entryCellSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal leadColumnWidth MEMBER leadColumnWidth CONSTANT FINAL)
    Q_PROPERTY(qreal rowIconSize MEMBER rowIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal checkIconSize MEMBER checkIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionIconSize MEMBER actionIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailFontSize MEMBER detailFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailSpacing MEMBER detailSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal busySlotHeight MEMBER busySlotHeight CONSTANT FINAL)
    Q_PROPERTY(qreal frameRadius MEMBER frameRadius CONSTANT FINAL)
    Q_PROPERTY(qreal flyoutWindowMargin MEMBER flyoutWindowMargin CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCaptionMarginLeft MEMBER sidebarCaptionMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCaptionMarginTop MEMBER sidebarCaptionMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCaptionMarginBottom MEMBER sidebarCaptionMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarButtonMarginH MEMBER sidebarButtonMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarButtonPaddingH MEMBER sidebarButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarButtonPaddingV MEMBER sidebarButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarButtonFontSize MEMBER sidebarButtonFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarIconSize MEMBER sidebarIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal chevronSize MEMBER chevronSize CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarCellSpacing MEMBER sidebarCellSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarSeparatorMarginH MEMBER sidebarSeparatorMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal sidebarSeparatorMarginV MEMBER sidebarSeparatorMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal dialogWidth MEMBER dialogWidth CONSTANT FINAL)
    Q_PROPERTY(qreal labelFontSize MEMBER labelFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal fieldFontSize MEMBER fieldFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal errorFontSize MEMBER errorFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal hintFontSize MEMBER hintFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal messageMinHeight MEMBER messageMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal messageMaxHeight MEMBER messageMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal blockedIconSize MEMBER blockedIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal blockedCellSpacing MEMBER blockedCellSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blockedLineSpacing MEMBER blockedLineSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blockedTextFontSize MEMBER blockedTextFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal blockedButtonSpacing MEMBER blockedButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blockedButtonPaddingH MEMBER blockedButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal blockedButtonPaddingV MEMBER blockedButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal blockedButtonIconSpacing MEMBER blockedButtonIconSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal blockedCardPadding MEMBER blockedCardPadding CONSTANT FINAL)
    Q_PROPERTY(qreal blockedCardRadius MEMBER blockedCardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal footerLeadSpacing MEMBER footerLeadSpacing CONSTANT FINAL)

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
    const qreal sectionMarginBottom = 4;
    // --- The branch, tag and stash flyouts, the sidebar buttons that open them and their dialogs.
    // The branch picker is 292 wide; the tag and stash pickers 320.
    const qreal branchPickerWidth = 292;
    const qreal listPickerWidth = 320;
    // The flyout content: margin 16,15,16,12, spacing 8; its title 13 px semibold.
    const qreal pickerMarginLeft = 16;
    const qreal pickerMarginTop = 15;
    const qreal pickerMarginRight = 16;
    const qreal pickerMarginBottom = 12;
    const qreal pickerSpacing = 8;
    const qreal pickerTitleFontSize = 13;
    // The search box, the notes under it and the empty notice.
    const qreal searchFontSize = 12;
    const qreal noteFontSize = 11;
    const qreal emptyFontSize = 12;
    const qreal emptyMarginH = 10;
    const qreal emptyMarginV = 8;
    // The rows scroll past 380, 2 apart; a row's cells 10 apart (8 in tag and stash rows).
    const qreal listMaxHeight = 380;
    const qreal listSpacing = 2;
    const qreal branchCellSpacing = 10;
    const qreal entryCellSpacing = 8;
    // The icon column of a row, its icons, and the two lines of a tag or stash entry.
    const qreal leadColumnWidth = 24;
    const qreal rowIconSize = 15;
    const qreal checkIconSize = 14;
    const qreal actionIconSize = 14;
    const qreal detailFontSize = 10;
    const qreal detailSpacing = 1;
    // The 2-pixel busy slot at the flyout's foot, inside its rounded corners.
    const qreal busySlotHeight = 2;
    const qreal frameRadius = 8;
    // A flyout keeps this far inside the window's edges.
    const qreal flyoutWindowMargin = 8;
    // The sidebar: captions (margin 8, 18, 0, 6), picker buttons (margin 8 at the sides, padding 10,7, font 12; icon
    // 16, chevron 14, cells 8 apart).
    const qreal sidebarCaptionMarginLeft = 8;
    const qreal sidebarCaptionMarginTop = 18;
    const qreal sidebarCaptionMarginBottom = 6;
    const qreal sidebarButtonMarginH = 8;
    const qreal sidebarButtonPaddingH = 10;
    const qreal sidebarButtonPaddingV = 7;
    const qreal sidebarButtonFontSize = 12;
    const qreal sidebarIconSize = 16;
    const qreal chevronSize = 14;
    const qreal sidebarCellSpacing = 8;
    // The separator above "CURRENT BRANCH": margin 6, 14.
    const qreal sidebarSeparatorMarginH = 6;
    const qreal sidebarSeparatorMarginV = 14;
    // The branch and tag dialogs: 480 wide, labels 13 px semibold, fields 12, error lines 11, the tag message 64 to 140
    // high.
    const qreal dialogWidth = 480;
    const qreal labelFontSize = 13;
    const qreal fieldFontSize = 12;
    const qreal errorFontSize = 11;
    const qreal hintFontSize = 10;
    const qreal messageMinHeight = 64;
    const qreal messageMaxHeight = 140;
    // The go-to dialog's blocked card: icon 18, cells 11 apart, lines 4 apart, text 11.5, buttons 8 apart with padding
    // 10,5, icon 15 and 7 to the text.
    const qreal blockedIconSize = 18;
    const qreal blockedCellSpacing = 11;
    const qreal blockedLineSpacing = 4;
    const qreal blockedTextFontSize = 11.5;
    const qreal blockedButtonSpacing = 8;
    const qreal blockedButtonPaddingH = 10;
    const qreal blockedButtonPaddingV = 5;
    const qreal blockedButtonIconSpacing = 7;
    const qreal blockedCardPadding = 12;
    const qreal blockedCardRadius = 8;
    const qreal footerLeadSpacing = 2;
};

} // namespace Orvo::Desktop

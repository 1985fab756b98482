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
    Q_PROPERTY(qreal tagPaddingV MEMBER tagPaddingV CONSTANT)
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
    Q_PROPERTY(qreal groupLinkFontSize MEMBER groupLinkFontSize CONSTANT)
    Q_PROPERTY(qreal bannerPaddingH MEMBER bannerPaddingH CONSTANT)
    Q_PROPERTY(qreal bannerPaddingV MEMBER bannerPaddingV CONSTANT)
    Q_PROPERTY(qreal bannerColumnSpacing MEMBER bannerColumnSpacing CONSTANT)
    Q_PROPERTY(qreal bannerLineSpacing MEMBER bannerLineSpacing CONSTANT)
    Q_PROPERTY(qreal bannerTitleFontSize MEMBER bannerTitleFontSize CONSTANT)
    Q_PROPERTY(qreal bannerTextFontSize MEMBER bannerTextFontSize CONSTANT)
    Q_PROPERTY(qreal bannerDirectionMargin MEMBER bannerDirectionMargin CONSTANT)
    Q_PROPERTY(qreal bannerProgressWidth MEMBER bannerProgressWidth CONSTANT)
    Q_PROPERTY(qreal bannerProgressSpacing MEMBER bannerProgressSpacing CONSTANT)
    Q_PROPERTY(qreal progressHeight MEMBER progressHeight CONSTANT)
    Q_PROPERTY(qreal progressRadius MEMBER progressRadius CONSTANT)
    Q_PROPERTY(qreal progressTextFontSize MEMBER progressTextFontSize CONSTANT)
    Q_PROPERTY(qreal reviewFontSize MEMBER reviewFontSize CONSTANT)
    Q_PROPERTY(qreal footerPaddingH MEMBER footerPaddingH CONSTANT)
    Q_PROPERTY(qreal footerPaddingV MEMBER footerPaddingV CONSTANT)
    Q_PROPERTY(qreal footerRowSpacing MEMBER footerRowSpacing CONSTANT)
    Q_PROPERTY(qreal footerColumnSpacing MEMBER footerColumnSpacing CONSTANT)
    Q_PROPERTY(qreal identitySpacing MEMBER identitySpacing CONSTANT)
    Q_PROPERTY(qreal identityFontSize MEMBER identityFontSize CONSTANT)
    Q_PROPERTY(qreal committerFontSize MEMBER committerFontSize CONSTANT)
    Q_PROPERTY(qreal messageMinHeight MEMBER messageMinHeight CONSTANT)
    Q_PROPERTY(qreal messageMaxHeight MEMBER messageMaxHeight CONSTANT)
    Q_PROPERTY(int messageMaxLength MEMBER messageMaxLength CONSTANT)
    Q_PROPERTY(qreal messageFontSize MEMBER messageFontSize CONSTANT)
    Q_PROPERTY(qreal smallButtonFontSize MEMBER smallButtonFontSize CONSTANT)
    Q_PROPERTY(qreal smallButtonPaddingH MEMBER smallButtonPaddingH CONSTANT)
    Q_PROPERTY(qreal smallButtonPaddingV MEMBER smallButtonPaddingV CONSTANT)
    Q_PROPERTY(qreal finishFontSize MEMBER finishFontSize CONSTANT)
    Q_PROPERTY(qreal finishPaddingH MEMBER finishPaddingH CONSTANT)
    Q_PROPERTY(qreal finishPaddingV MEMBER finishPaddingV CONSTANT)
    Q_PROPERTY(qreal hintFontSize MEMBER hintFontSize CONSTANT)
    Q_PROPERTY(qreal hintOpacity MEMBER hintOpacity CONSTANT)
    Q_PROPERTY(qreal confirmSpacing MEMBER confirmSpacing CONSTANT)
    Q_PROPERTY(qreal confirmTitleFontSize MEMBER confirmTitleFontSize CONSTANT)
    Q_PROPERTY(qreal confirmTextFontSize MEMBER confirmTextFontSize CONSTANT)
    Q_PROPERTY(qreal skipIconSize MEMBER skipIconSize CONSTANT)
    Q_PROPERTY(qreal skipIconSpacing MEMBER skipIconSpacing CONSTANT)
    Q_PROPERTY(qreal detailMarginLeft MEMBER detailMarginLeft CONSTANT)
    Q_PROPERTY(qreal detailMarginTop MEMBER detailMarginTop CONSTANT)
    Q_PROPERTY(qreal detailMarginRight MEMBER detailMarginRight CONSTANT)
    Q_PROPERTY(qreal detailMarginBottom MEMBER detailMarginBottom CONSTANT)
    Q_PROPERTY(qreal detailSpacing MEMBER detailSpacing CONSTANT)
    Q_PROPERTY(qreal detailTitleFontSize MEMBER detailTitleFontSize CONSTANT)
    Q_PROPERTY(qreal detailLineFontSize MEMBER detailLineFontSize CONSTANT)
    Q_PROPERTY(qreal actionBarMarginTop MEMBER actionBarMarginTop CONSTANT)
    Q_PROPERTY(qreal actionSpacing MEMBER actionSpacing CONSTANT)
    Q_PROPERTY(qreal actionFontSize MEMBER actionFontSize CONSTANT)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT)
    Q_PROPERTY(qreal actionIconSize MEMBER actionIconSize CONSTANT)
    Q_PROPERTY(qreal actionIconSpacing MEMBER actionIconSpacing CONSTANT)
    Q_PROPERTY(qreal actionDividerHeight MEMBER actionDividerHeight CONSTANT)
    Q_PROPERTY(qreal stripPaddingH MEMBER stripPaddingH CONSTANT)
    Q_PROPERTY(qreal stripPaddingV MEMBER stripPaddingV CONSTANT)
    Q_PROPERTY(qreal detailStripSpacing MEMBER detailStripSpacing CONSTANT)
    Q_PROPERTY(qreal reasonFontSize MEMBER reasonFontSize CONSTANT)
    Q_PROPERTY(qreal reopenFontSize MEMBER reopenFontSize CONSTANT)
    Q_PROPERTY(qreal reopenMessageFontSize MEMBER reopenMessageFontSize CONSTANT)
    Q_PROPERTY(qreal messageBoxPaddingH MEMBER messageBoxPaddingH CONSTANT)
    Q_PROPERTY(qreal messageMarginV MEMBER messageMarginV CONSTANT)
    Q_PROPERTY(qreal partsMarginTop MEMBER partsMarginTop CONSTANT)
    Q_PROPERTY(qreal partsMarginBottom MEMBER partsMarginBottom CONSTANT)
    Q_PROPERTY(qreal partsMinHeight MEMBER partsMinHeight CONSTANT)
    Q_PROPERTY(qreal emptyStateIconSize MEMBER emptyStateIconSize CONSTANT)
    Q_PROPERTY(qreal emptyStateTitleFontSize MEMBER emptyStateTitleFontSize CONSTANT)
    Q_PROPERTY(qreal emptyStateFontSize MEMBER emptyStateFontSize CONSTANT)
    Q_PROPERTY(qreal emptyStateMaxWidth MEMBER emptyStateMaxWidth CONSTANT)
    Q_PROPERTY(qreal emptyStateSpacing MEMBER emptyStateSpacing CONSTANT)
    Q_PROPERTY(qreal emptyStateMargin MEMBER emptyStateMargin CONSTANT)
    Q_PROPERTY(qreal resolvedTagPaddingH MEMBER resolvedTagPaddingH CONSTANT)
    Q_PROPERTY(qreal resolvedTagPaddingV MEMBER resolvedTagPaddingV CONSTANT)
    Q_PROPERTY(qreal diffNoticeMargin MEMBER diffNoticeMargin CONSTANT)
    Q_PROPERTY(qreal gapIndent MEMBER gapIndent CONSTANT)
    Q_PROPERTY(qreal contextMarginRight MEMBER contextMarginRight CONSTANT)
    Q_PROPERTY(qreal cardMarginLeft MEMBER cardMarginLeft CONSTANT)
    Q_PROPERTY(qreal cardMarginV MEMBER cardMarginV CONSTANT)
    Q_PROPERTY(qreal cardMarginRight MEMBER cardMarginRight CONSTANT)
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT)
    Q_PROPERTY(qreal cardHeadPaddingH MEMBER cardHeadPaddingH CONSTANT)
    Q_PROPERTY(qreal cardHeadPaddingV MEMBER cardHeadPaddingV CONSTANT)
    Q_PROPERTY(qreal cardHeadSpacing MEMBER cardHeadSpacing CONSTANT)
    Q_PROPERTY(qreal cardHeadLineSpacing MEMBER cardHeadLineSpacing CONSTANT)
    Q_PROPERTY(qreal cardHeadFontSize MEMBER cardHeadFontSize CONSTANT)
    Q_PROPERTY(qreal cardHeadWidthInset MEMBER cardHeadWidthInset CONSTANT)
    Q_PROPERTY(qreal sideBarWidth MEMBER sideBarWidth CONSTANT)
    Q_PROPERTY(qreal sidePaddingH MEMBER sidePaddingH CONSTANT)
    Q_PROPERTY(qreal sidePaddingV MEMBER sidePaddingV CONSTANT)
    Q_PROPERTY(qreal sideFontSize MEMBER sideFontSize CONSTANT)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT)
    Q_PROPERTY(qreal lineNumberWidth MEMBER lineNumberWidth CONSTANT)
    Q_PROPERTY(qreal lineNumberMargin MEMBER lineNumberMargin CONSTANT)
    Q_PROPERTY(qreal lineNumberFontSize MEMBER lineNumberFontSize CONSTANT)
    Q_PROPERTY(qreal lineNumberOpacity MEMBER lineNumberOpacity CONSTANT)
    Q_PROPERTY(qreal codeFontSize MEMBER codeFontSize CONSTANT)
    Q_PROPERTY(qreal stepsShare MEMBER stepsShare CONSTANT)
    Q_PROPERTY(qreal stepsMinHeight MEMBER stepsMinHeight CONSTANT)
    Q_PROPERTY(qreal stepPaddingH MEMBER stepPaddingH CONSTANT)
    Q_PROPERTY(qreal stepPaddingV MEMBER stepPaddingV CONSTANT)
    Q_PROPERTY(qreal stepMinHeight MEMBER stepMinHeight CONSTANT)
    Q_PROPERTY(qreal stepFontSize MEMBER stepFontSize CONSTANT)
    Q_PROPERTY(qreal stepSmallFontSize MEMBER stepSmallFontSize CONSTANT)
    Q_PROPERTY(qreal stepMarkWidth MEMBER stepMarkWidth CONSTANT)
    Q_PROPERTY(qreal stepNumberWidth MEMBER stepNumberWidth CONSTANT)
    Q_PROPERTY(qreal stepIdWidth MEMBER stepIdWidth CONSTANT)
    Q_PROPERTY(qreal stepSpacing MEMBER stepSpacing CONSTANT)
    Q_PROPERTY(qreal stepIconSize MEMBER stepIconSize CONSTANT)
    Q_PROPERTY(qreal stepDotSize MEMBER stepDotSize CONSTANT)
    Q_PROPERTY(qreal filesMarginTop MEMBER filesMarginTop CONSTANT)
    Q_PROPERTY(qreal pillRadius MEMBER pillRadius CONSTANT)
    Q_PROPERTY(qreal pillPaddingH MEMBER pillPaddingH CONSTANT)
    Q_PROPERTY(qreal pillMarginRight MEMBER pillMarginRight CONSTANT)
    Q_PROPERTY(qreal pillFontSize MEMBER pillFontSize CONSTANT)
    Q_PROPERTY(qreal pillLineHeight MEMBER pillLineHeight CONSTANT)
    Q_PROPERTY(qreal entryCheckSize MEMBER entryCheckSize CONSTANT)
    Q_PROPERTY(qreal entryCheckMarginRight MEMBER entryCheckMarginRight CONSTANT)

public:
    explicit MergeStyle(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The strips: the markers notice and the conflict detail's strips.
    const qreal stripPaddingH = 16;
    const qreal stripPaddingV = 7;
    const qreal stripRadius = 8;
    const qreal stripSpacing = 10;
    const qreal stripIconSize = 16;
    const qreal stripLeadMargin = 4;
    const qreal stripFontSize = 12;

    // The conflict files panel: its two headings, rows, tags and the empty line.
    const qreal headingPaddingH = 12;
    const qreal headingPaddingV = 7;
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
    const qreal tagFontSize = 10;
    const qreal tagPaddingH = 8;
    const qreal tagPaddingV = 1;
    const qreal tagRadius = 9;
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
    const qreal groupLinkFontSize = 11.5;

    // The operation banner of the operation pages.
    const qreal bannerPaddingH = 16;
    const qreal bannerPaddingV = 9;
    const qreal bannerColumnSpacing = 16;
    const qreal bannerLineSpacing = 3;
    const qreal bannerTitleFontSize = 14;
    const qreal bannerTextFontSize = 11.5;
    const qreal bannerDirectionMargin = 8;
    const qreal bannerProgressWidth = 200;
    const qreal bannerProgressSpacing = 4;
    const qreal progressHeight = 6;
    const qreal progressRadius = 3;
    const qreal progressTextFontSize = 10.5;
    const qreal reviewFontSize = 11;

    // The pages' footers: identity lines, the message editor, the action row and the abort confirmation.
    const qreal footerPaddingH = 14;
    const qreal footerPaddingV = 9;
    const qreal footerRowSpacing = 6;
    const qreal footerColumnSpacing = 12;
    // The author and committer lines, 2 apart.
    const qreal identitySpacing = 2;
    const qreal identityFontSize = 11;
    const qreal committerFontSize = 10;
    const qreal messageMinHeight = 54;
    const qreal messageMaxHeight = 64;
    // Characters; longer input is refused.
    const int messageMaxLength = 65536;
    const qreal messageFontSize = 12;
    const qreal smallButtonFontSize = 11;
    const qreal smallButtonPaddingH = 10;
    const qreal smallButtonPaddingV = 5;
    const qreal finishFontSize = 12;
    const qreal finishPaddingH = 14;
    const qreal finishPaddingV = 6;
    const qreal hintFontSize = 10;
    const qreal hintOpacity = 0.65;
    const qreal confirmSpacing = 10;
    const qreal confirmTitleFontSize = 13;
    const qreal confirmTextFontSize = 12;
    const qreal skipIconSize = 13;
    const qreal skipIconSpacing = 6;

    // The conflict detail panel: its header, action bars, strips, empty state and resolved tag.
    const qreal detailMarginLeft = 16;
    const qreal detailMarginTop = 12;
    const qreal detailMarginRight = 16;
    const qreal detailMarginBottom = 10;
    const qreal detailSpacing = 3;
    const qreal detailTitleFontSize = 13;
    const qreal detailLineFontSize = 11.5;
    const qreal actionBarMarginTop = 9;
    const qreal actionSpacing = 8;
    const qreal actionFontSize = 12;
    const qreal actionPaddingH = 10;
    const qreal actionPaddingV = 5;
    const qreal actionIconSize = 14;
    const qreal actionIconSpacing = 7;
    const qreal actionDividerHeight = 22;
    const qreal detailStripSpacing = 8;
    const qreal reasonFontSize = 11.5;
    const qreal reopenFontSize = 12;
    const qreal reopenMessageFontSize = 11;
    const qreal messageBoxPaddingH = 16;
    const qreal messageMarginV = 4;
    const qreal partsMarginTop = 6;
    const qreal partsMarginBottom = 12;
    // The least height the conflicted file's parts keep under the header; a shorter panel scrolls as a whole.
    const qreal partsMinHeight = 120;
    const qreal emptyStateIconSize = 36;
    const qreal emptyStateTitleFontSize = 15;
    const qreal emptyStateFontSize = 12;
    const qreal emptyStateMaxWidth = 320;
    const qreal emptyStateSpacing = 12;
    const qreal emptyStateMargin = 24;
    const qreal resolvedTagPaddingH = 10;
    const qreal resolvedTagPaddingV = 3;
    const qreal diffNoticeMargin = 10;

    // One part of a conflicted file: the gap marker, context lines and the block card with its two sides.
    const qreal gapIndent = 44;
    const qreal contextMarginRight = 16;
    const qreal cardMarginLeft = 12;
    const qreal cardMarginV = 6;
    const qreal cardMarginRight = 16;
    const qreal cardRadius = 8;
    const qreal cardHeadPaddingH = 12;
    const qreal cardHeadPaddingV = 6;
    const qreal cardHeadSpacing = 12;
    const qreal cardHeadLineSpacing = 4;
    const qreal cardHeadFontSize = 11.5;
    const qreal cardHeadWidthInset = 54;
    const qreal sideBarWidth = 3;
    const qreal sidePaddingH = 9;
    const qreal sidePaddingV = 3;
    const qreal sideFontSize = 10.5;
    const qreal lineHeight = 22;
    const qreal lineNumberWidth = 56;
    const qreal lineNumberMargin = 14;
    const qreal lineNumberFontSize = 12;
    const qreal lineNumberOpacity = 0.7;
    const qreal codeFontSize = 12.5;

    // The rebase page's steps list: its share of the left column, and its rows.
    const qreal stepsShare = 0.35;
    const qreal stepsMinHeight = 60;
    const qreal stepPaddingH = 12;
    const qreal stepPaddingV = 5;
    const qreal stepMinHeight = 30;
    const qreal stepFontSize = 12;
    const qreal stepSmallFontSize = 11;
    const qreal stepMarkWidth = 22;
    const qreal stepNumberWidth = 24;
    const qreal stepIdWidth = 72;
    const qreal stepSpacing = 4;
    const qreal stepIconSize = 14;
    const qreal stepDotSize = 7;
    const qreal filesMarginTop = 4;

    // The sidebar's count pills on the operation entries.
    const qreal pillRadius = 9;
    const qreal pillPaddingH = 7;
    const qreal pillMarginRight = 10;
    const qreal pillFontSize = 10;
    const qreal pillLineHeight = 17;
    const qreal entryCheckSize = 14;
    const qreal entryCheckMarginRight = 12;
};

} // namespace Orvo::Desktop

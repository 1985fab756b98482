/*
 * Hands the QML views of merge, rebase and conflicts one flat set of fixed layout numbers to bind
 * to. Each number lives in a public const data member with its value beside it, and a Q_PROPERTY
 * with MEMBER makes that same member readable from QML. Nothing is computed and no state changes,
 * so every instance holds equal values and data only flows out to the bindings. A new measure
 * needs both halves: a member alone is invisible to QML, and a property without its member does
 * not compile. Shares and opacities are fractions of 1, not pixels, and messageMaxLength is the
 * single int, a count of characters.
 */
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
    Q_PROPERTY(qreal stripRadius MEMBER stripRadius CONSTANT FINAL)
    Q_PROPERTY(qreal stripSpacing MEMBER stripSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal stripIconSize MEMBER stripIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal stripLeadMargin MEMBER stripLeadMargin CONSTANT FINAL)
    Q_PROPERTY(qreal stripFontSize MEMBER stripFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal headingPaddingH MEMBER headingPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal headingPaddingV MEMBER headingPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal headingSpacing MEMBER headingSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal headingIconSize MEMBER headingIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal headingFontSize MEMBER headingFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal resolvedHeadingMarginTop MEMBER resolvedHeadingMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal rowHeight MEMBER rowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal rowPaddingH MEMBER rowPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal rowMarkWidth MEMBER rowMarkWidth CONSTANT FINAL)
    Q_PROPERTY(qreal rowSpacing MEMBER rowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pathFontSize MEMBER pathFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal blocksFontSize MEMBER blocksFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal tagFontSize MEMBER tagFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal tagPaddingH MEMBER tagPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal tagPaddingV MEMBER tagPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal tagRadius MEMBER tagRadius CONSTANT FINAL)
    Q_PROPERTY(qreal emptyFontSize MEMBER emptyFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyMarginH MEMBER emptyMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal emptyMarginV MEMBER emptyMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal conflictListShare MEMBER conflictListShare CONSTANT FINAL)
    Q_PROPERTY(qreal conflictListMinHeight MEMBER conflictListMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal groupIconSize MEMBER groupIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal groupSpacing MEMBER groupSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal groupNoteFontSize MEMBER groupNoteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal groupMaxHeight MEMBER groupMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal groupRowPaddingH MEMBER groupRowPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal groupRowPaddingV MEMBER groupRowPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal groupRowSpacing MEMBER groupRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal groupRowFontSize MEMBER groupRowFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal groupLinkFontSize MEMBER groupLinkFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal bannerPaddingH MEMBER bannerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal bannerPaddingV MEMBER bannerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal bannerColumnSpacing MEMBER bannerColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal bannerLineSpacing MEMBER bannerLineSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal bannerTitleFontSize MEMBER bannerTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal bannerTextFontSize MEMBER bannerTextFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal bannerDirectionMargin MEMBER bannerDirectionMargin CONSTANT FINAL)
    Q_PROPERTY(qreal bannerProgressWidth MEMBER bannerProgressWidth CONSTANT FINAL)
    Q_PROPERTY(qreal bannerProgressSpacing MEMBER bannerProgressSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal progressHeight MEMBER progressHeight CONSTANT FINAL)
    Q_PROPERTY(qreal progressRadius MEMBER progressRadius CONSTANT FINAL)
    Q_PROPERTY(qreal progressTextFontSize MEMBER progressTextFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal reviewFontSize MEMBER reviewFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal footerPaddingH MEMBER footerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal footerPaddingV MEMBER footerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal footerRowSpacing MEMBER footerRowSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal footerColumnSpacing MEMBER footerColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal identitySpacing MEMBER identitySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal identityFontSize MEMBER identityFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal committerFontSize MEMBER committerFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal messageMinHeight MEMBER messageMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal messageMaxHeight MEMBER messageMaxHeight CONSTANT FINAL)
    Q_PROPERTY(int messageMaxLength MEMBER messageMaxLength CONSTANT FINAL)
    Q_PROPERTY(qreal messageFontSize MEMBER messageFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal smallButtonFontSize MEMBER smallButtonFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal smallButtonPaddingH MEMBER smallButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal smallButtonPaddingV MEMBER smallButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal finishFontSize MEMBER finishFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal finishPaddingH MEMBER finishPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal finishPaddingV MEMBER finishPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal hintFontSize MEMBER hintFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal hintOpacity MEMBER hintOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal confirmSpacing MEMBER confirmSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal confirmTitleFontSize MEMBER confirmTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal confirmTextFontSize MEMBER confirmTextFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal skipIconSize MEMBER skipIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal skipIconSpacing MEMBER skipIconSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailMarginLeft MEMBER detailMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal detailMarginTop MEMBER detailMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal detailMarginRight MEMBER detailMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal detailMarginBottom MEMBER detailMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal detailSpacing MEMBER detailSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailTitleFontSize MEMBER detailTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailLineFontSize MEMBER detailLineFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionBarMarginTop MEMBER actionBarMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal actionSpacing MEMBER actionSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionFontSize MEMBER actionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal actionIconSize MEMBER actionIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionIconSpacing MEMBER actionIconSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionDividerHeight MEMBER actionDividerHeight CONSTANT FINAL)
    Q_PROPERTY(qreal stripPaddingH MEMBER stripPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal stripPaddingV MEMBER stripPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal detailStripSpacing MEMBER detailStripSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal reasonFontSize MEMBER reasonFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal reopenFontSize MEMBER reopenFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal reopenMessageFontSize MEMBER reopenMessageFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal reopenLineSpacing MEMBER reopenLineSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal resolvedChangeSpacing MEMBER resolvedChangeSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal messageBoxPaddingH MEMBER messageBoxPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal messageMarginV MEMBER messageMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal partsMarginTop MEMBER partsMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal partsMarginBottom MEMBER partsMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal partsMinHeight MEMBER partsMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal emptyStateIconSize MEMBER emptyStateIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyStateTitleFontSize MEMBER emptyStateTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyStateFontSize MEMBER emptyStateFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyStateMaxWidth MEMBER emptyStateMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal emptyStateSpacing MEMBER emptyStateSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal emptyStateMargin MEMBER emptyStateMargin CONSTANT FINAL)
    Q_PROPERTY(qreal resolvedTagPaddingH MEMBER resolvedTagPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal resolvedTagPaddingV MEMBER resolvedTagPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal diffNoticeMargin MEMBER diffNoticeMargin CONSTANT FINAL)
    Q_PROPERTY(qreal gapIndent MEMBER gapIndent CONSTANT FINAL)
    Q_PROPERTY(qreal contextMarginRight MEMBER contextMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal cardMarginLeft MEMBER cardMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal cardMarginV MEMBER cardMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal cardMarginRight MEMBER cardMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal cardRadius MEMBER cardRadius CONSTANT FINAL)
    Q_PROPERTY(qreal cardHeadPaddingH MEMBER cardHeadPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal cardHeadPaddingV MEMBER cardHeadPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal cardHeadSpacing MEMBER cardHeadSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardHeadFontSize MEMBER cardHeadFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardHeadWidthInset MEMBER cardHeadWidthInset CONSTANT FINAL)
    Q_PROPERTY(qreal sideBarWidth MEMBER sideBarWidth CONSTANT FINAL)
    Q_PROPERTY(qreal sidePaddingH MEMBER sidePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal sidePaddingV MEMBER sidePaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal sideFontSize MEMBER sideFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal lineHeight MEMBER lineHeight CONSTANT FINAL)
    Q_PROPERTY(qreal lineNumberWidth MEMBER lineNumberWidth CONSTANT FINAL)
    Q_PROPERTY(qreal lineNumberMargin MEMBER lineNumberMargin CONSTANT FINAL)
    Q_PROPERTY(qreal lineNumberFontSize MEMBER lineNumberFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal lineNumberOpacity MEMBER lineNumberOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal codeFontSize MEMBER codeFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal stepsShare MEMBER stepsShare CONSTANT FINAL)
    Q_PROPERTY(qreal stepsMinHeight MEMBER stepsMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal stepPaddingH MEMBER stepPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal stepPaddingV MEMBER stepPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal stepMinHeight MEMBER stepMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal stepFontSize MEMBER stepFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal stepSmallFontSize MEMBER stepSmallFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal stepMarkWidth MEMBER stepMarkWidth CONSTANT FINAL)
    Q_PROPERTY(qreal stepNumberWidth MEMBER stepNumberWidth CONSTANT FINAL)
    Q_PROPERTY(qreal stepIdWidth MEMBER stepIdWidth CONSTANT FINAL)
    Q_PROPERTY(qreal stepSpacing MEMBER stepSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal stepIconSize MEMBER stepIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal stepDotSize MEMBER stepDotSize CONSTANT FINAL)
    Q_PROPERTY(qreal filesMarginTop MEMBER filesMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal pillRadius MEMBER pillRadius CONSTANT FINAL)
    Q_PROPERTY(qreal pillPaddingH MEMBER pillPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal pillMarginRight MEMBER pillMarginRight CONSTANT FINAL)
    Q_PROPERTY(qreal pillFontSize MEMBER pillFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pillLineHeight MEMBER pillLineHeight CONSTANT FINAL)
    Q_PROPERTY(qreal entryCheckSize MEMBER entryCheckSize CONSTANT FINAL)
    Q_PROPERTY(qreal entryCheckMarginRight MEMBER entryCheckMarginRight CONSTANT FINAL)

public:
    // The values come from the member initialisers, so the body has nothing to set up. QML can
    // name the type but not create it, because of QML_UNCREATABLE, so an instance has to be made
    // in C++; when a parent is passed, that QObject deletes it. CONSTANT on each property goes
    // together with the const members: without it moc would also generate a write to the member,
    // which a const does not allow. It also tells bindings that no change signal will come, so a
    // measure that varies at run time needs a NOTIFY signal instead.
    explicit MergeStyle(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The strips: the markers notice and the conflict detail's strips.
    const qreal stripPaddingH = 16;
    // Both kinds of strip named above read these numbers, so a change made for the markers notice
    // also moves the strips in the conflict detail. Taken above and below the 16 pixel icon, 7
    // gives a strip of 7 + 16 + 7 = 30.
    const qreal stripPaddingV = 7;
    const qreal stripRadius = 8;
    const qreal stripSpacing = 10;
    const qreal stripIconSize = 16;
    const qreal stripLeadMargin = 4;
    const qreal stripFontSize = 12;

    // The conflict files panel: its two headings, rows, tags and the empty line.
    const qreal headingPaddingH = 12;
    // With the 14 pixel icon and this padding on both edges, a heading comes to 7 + 14 + 7 = 28, a
    // little taller than the 24 of the rows under it. A larger icon or font raises the heading and
    // takes the difference from the space left for rows.
    const qreal headingPaddingV = 7;
    const qreal headingSpacing = 6;
    const qreal headingIconSize = 14;
    const qreal headingFontSize = 11;
    const qreal resolvedHeadingMarginTop = 4;
    // A fixed height, not a minimum: the text does not stretch the row, so pathFontSize and the
    // tag with its padding have to stay within 24. A list's content height is then plain
    // arithmetic, for example 10 rows make 240.
    const qreal rowHeight = 24;
    const qreal rowPaddingH = 12;
    // A column of constant width keeps the paths aligned whichever mark a row carries. With the
    // left padding and one gap the path starts at 12 + 22 + 6 = 40; a width that followed the mark
    // would let that start jump from row to row.
    const qreal rowMarkWidth = 22;
    const qreal rowSpacing = 6;
    const qreal pathFontSize = 12;
    const qreal blocksFontSize = 11;
    const qreal tagFontSize = 10;
    const qreal tagPaddingH = 8;
    const qreal tagPaddingV = 1;
    // A Rectangle limits its radius to half its shorter side, so 9 gives fully rounded ends on a
    // tag up to 18 high. If a larger tagFontSize or tagPaddingV pushes the tag past 18, straight
    // edges appear between the corners and the radius has to grow too.
    const qreal tagRadius = 9;
    const qreal emptyFontSize = 12;
    const qreal emptyMarginH = 12;
    const qreal emptyMarginV = 8;
    // The unresolved list takes at most this share of the column's height, and never less than the floor.
    const qreal conflictListShare = 0.55;
    // The floor is two rows of 24. It wins over the share once the column is lower than 48 / 0.55,
    // about 87: a column of 600 allows 0.55 * 600 = 330, while one of 80 would allow only 44 and
    // gets 48. Keep it in step with rowHeight, or the smallest list cuts a row in half.
    const qreal conflictListMinHeight = 48;

    // The conflict group above the unstaged files: its header and rows; its rows scroll beyond the height limit.
    const qreal groupIconSize = 14;
    const qreal groupSpacing = 6;
    const qreal groupNoteFontSize = 11;
    // A limit on the rows' visible height, so a long list of conflicts cannot push the unstaged
    // files out of view. These rows have a padding but no fixed height here, so how many fit
    // depends on the font: with a text line of 16, a row is 16 + 5 + 5 = 26 and 180 shows just
    // under seven.
    const qreal groupMaxHeight = 180;
    const qreal groupRowPaddingH = 12;
    const qreal groupRowPaddingV = 5;
    const qreal groupRowSpacing = 8;
    const qreal groupRowFontSize = 12;
    // The half pixel is kept because the member and its property are both qreal; declared as int,
    // 11.5 would silently become 11. The same goes for the other sizes ending in .5.
    const qreal groupLinkFontSize = 11.5;

    // The operation banner of the operation pages.
    const qreal bannerPaddingH = 16;
    const qreal bannerPaddingV = 9;
    const qreal bannerColumnSpacing = 16;
    const qreal bannerLineSpacing = 3;
    const qreal bannerTitleFontSize = 14;
    const qreal bannerTextFontSize = 11.5;
    const qreal bannerDirectionMargin = 8;
    // A constant width keeps the bar from resizing as the texts beside it change. Progress then
    // maps directly to pixels: 3 of 8 done fills 200 * 3 / 8 = 75.
    const qreal bannerProgressWidth = 200;
    const qreal bannerProgressSpacing = 4;
    const qreal progressHeight = 6;
    // Half of progressHeight, which makes the bar's ends semicircles. The two are separate
    // constants, so a new height needs a new radius: at a height of 10, a radius of 3 would leave
    // flat pieces at the ends.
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
    // One larger than committerFontSize, which sets the first identity line above the second by
    // size. Raising only the committer's size to 11 would remove that difference.
    const qreal identityFontSize = 11;
    const qreal committerFontSize = 10;
    const qreal messageMinHeight = 54;
    // Must not drop below messageMinHeight. Together they let the editor grow by only 64 - 54 =
    // 10, so a long message has to scroll inside it instead of pushing the action row down.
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
    // A factor between 0 and 1. Item opacity in Qt Quick also applies to the item's children and
    // multiplies with theirs, so it belongs on the hint itself: set on a surrounding row it would
    // fade the buttons as well, and a hint inside an item at 0.5 would end at 0.325.
    const qreal hintOpacity = 0.65;
    const qreal confirmSpacing = 10;
    const qreal confirmTitleFontSize = 13;
    const qreal confirmTextFontSize = 12;
    const qreal skipIconSize = 13;
    const qreal skipIconSpacing = 6;

    // The conflict detail panel: its header, action bars, strips, empty state and resolved tag.
    const qreal detailMarginLeft = 16;
    // The four margins are separate because top and bottom differ, 12 against 10, while left and
    // right are both 16. A panel 500 wide therefore leaves 500 - 16 - 16 = 468 for the header.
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
    // Shorter than the buttons it stands between: an icon of 14 with actionPaddingV on both edges
    // already makes 14 + 5 + 5 = 24. Past that height the divider, not the buttons, would decide
    // how tall the action bar is.
    const qreal actionDividerHeight = 22;
    const qreal detailStripSpacing = 8;
    const qreal reasonFontSize = 11.5;
    const qreal reopenFontSize = 12;
    const qreal reopenMessageFontSize = 11;
    // The reopen question's text over its message, and a resolved file's notice, busy bar and diff: flush.
    const qreal reopenLineSpacing = 0;
    // The zero has to be assigned like any other spacing: a ColumnLayout or RowLayout with none
    // set puts 5 between its items, which would open gaps in a stack meant to sit flush.
    const qreal resolvedChangeSpacing = 0;
    // Equal to detailMarginLeft and stripPaddingH, which puts text using any of them at the same
    // left edge of 16. Nothing in the code ties the three together, so moving that edge means
    // changing each one.
    const qreal messageBoxPaddingH = 16;
    const qreal messageMarginV = 4;
    const qreal partsMarginTop = 6;
    const qreal partsMarginBottom = 12;
    // The least height the conflicted file's parts keep under the header; a shorter panel scrolls as a whole.
    const qreal partsMinHeight = 120;
    const qreal emptyStateIconSize = 36;
    const qreal emptyStateTitleFontSize = 15;
    const qreal emptyStateFontSize = 12;
    // An upper limit that keeps the text's lines short in a wide panel. With emptyStateMargin on
    // both sides it takes effect from a width of 320 + 24 + 24 = 368; a panel of 300 leaves 252,
    // and the text has to wrap at that instead.
    const qreal emptyStateMaxWidth = 320;
    const qreal emptyStateSpacing = 12;
    const qreal emptyStateMargin = 24;
    const qreal resolvedTagPaddingH = 10;
    const qreal resolvedTagPaddingV = 3;
    const qreal diffNoticeMargin = 10;

    // One part of a conflicted file: the gap marker, context lines and the block card with its two sides.
    const qreal gapIndent = 44;
    // The same 16 as cardMarginRight, so context lines and block cards end on one right edge.
    // Change both or the edge becomes ragged where a card follows plain lines.
    const qreal contextMarginRight = 16;
    const qreal cardMarginLeft = 12;
    const qreal cardMarginV = 6;
    const qreal cardMarginRight = 16;
    const qreal cardRadius = 8;
    const qreal cardHeadPaddingH = 12;
    const qreal cardHeadPaddingV = 6;
    const qreal cardHeadSpacing = 12;
    const qreal cardHeadFontSize = 11.5;
    const qreal cardHeadWidthInset = 54;
    // The bar's 3 and sidePaddingH of 9 add up to 12, the value of cardHeadPaddingH. When the
    // padding is counted from the bar, a side's text starts exactly below the text in the card's
    // head; a wider bar needs that much less padding to keep this.
    const qreal sideBarWidth = 3;
    const qreal sidePaddingH = 9;
    const qreal sidePaddingV = 3;
    const qreal sideFontSize = 10.5;
    // Every code line takes the same height whatever its glyphs, which keeps numbers and code
    // level and makes heights predictable: 8 lines need 176. The 120 kept by partsMinHeight holds
    // five whole lines, 110, if nothing else is in view. A larger codeFontSize must still fit in
    // 22.
    const qreal lineHeight = 22;
    const qreal lineNumberWidth = 56;
    const qreal lineNumberMargin = 14;
    const qreal lineNumberFontSize = 12;
    // Meant for the number alone, since opacity passes down to children: on the whole line it
    // would dim the code too.
    const qreal lineNumberOpacity = 0.7;
    const qreal codeFontSize = 12.5;

    // The rebase page's steps list: its share of the left column, and its rows.
    const qreal stepsShare = 0.35;
    // Room for two rows of stepMinHeight. As a floor under stepsShare it matters in columns lower
    // than 60 / 0.35, about 171: a column of 500 gives 175, while 150 would give 52.5 and is
    // raised to 60.
    const qreal stepsMinHeight = 60;
    const qreal stepPaddingH = 12;
    const qreal stepPaddingV = 5;
    // A least height, unlike rowHeight, so a step with more text may grow. A single text line of
    // 16 with stepPaddingV twice comes to 26 and is raised to 30, which evens out the short rows.
    const qreal stepMinHeight = 30;
    const qreal stepFontSize = 12;
    const qreal stepSmallFontSize = 11;
    // This and the next two widths are fixed columns, so that the text after them lines up in
    // every step. With the left padding and a gap of stepSpacing after each column, that text
    // starts at 12 + 22 + 24 + 72 + 3 * 4 = 142.
    const qreal stepMarkWidth = 22;
    const qreal stepNumberWidth = 24;
    const qreal stepIdWidth = 72;
    const qreal stepSpacing = 4;
    const qreal stepIconSize = 14;
    // Both this dot and the 14 pixel stepIconSize fit within stepMarkWidth, so a step can change
    // from one to the other without moving its text.
    const qreal stepDotSize = 7;
    const qreal filesMarginTop = 4;

    // The sidebar's count pills on the operation entries.
    const qreal pillRadius = 9;
    const qreal pillPaddingH = 7;
    const qreal pillMarginRight = 10;
    const qreal pillFontSize = 10;
    // Half of 17 is 8.5, just under pillRadius, so the ends are full half circles. Above 18 the
    // radius of 9 would no longer reach the middle and the pill would turn into a rounded box.
    const qreal pillLineHeight = 17;
    const qreal entryCheckSize = 14;
    const qreal entryCheckMarginRight = 12;
};

} // namespace Orvo::Desktop

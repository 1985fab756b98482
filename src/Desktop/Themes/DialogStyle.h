#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of what the operation dialogs place in their frame (Theme.dialogs): choice buttons, text links,
// form labels, tinted message boxes, the preview card, the swap button, the current-branch pill, the segmented
// selector and the fixed-choice box. Lengths are device-independent pixels.
class DialogStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DialogStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal choicePaddingH MEMBER choicePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal choicePaddingV MEMBER choicePaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal choiceFontSize MEMBER choiceFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal linkFontSize MEMBER linkFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal fieldFontSize MEMBER fieldFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal boxRadius MEMBER boxRadius CONSTANT FINAL)
    Q_PROPERTY(qreal boxPaddingH MEMBER boxPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal boxPaddingV MEMBER boxPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal boxBorderWidth MEMBER boxBorderWidth CONSTANT FINAL)
    Q_PROPERTY(qreal swapRadius MEMBER swapRadius CONSTANT FINAL)
    Q_PROPERTY(qreal swapPaddingLeft MEMBER swapPaddingLeft CONSTANT FINAL)
    Q_PROPERTY(qreal swapPaddingTop MEMBER swapPaddingTop CONSTANT FINAL)
    Q_PROPERTY(qreal swapPaddingRight MEMBER swapPaddingRight CONSTANT FINAL)
    Q_PROPERTY(qreal swapPaddingBottom MEMBER swapPaddingBottom CONSTANT FINAL)
    Q_PROPERTY(qreal swapFontSize MEMBER swapFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal pillRadius MEMBER pillRadius CONSTANT FINAL)
    Q_PROPERTY(qreal pillPaddingH MEMBER pillPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal pillPaddingV MEMBER pillPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal pillFontSize MEMBER pillFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal segmentedRadius MEMBER segmentedRadius CONSTANT FINAL)
    Q_PROPERTY(qreal segmentedPadding MEMBER segmentedPadding CONSTANT FINAL)
    Q_PROPERTY(qreal segmentRadius MEMBER segmentRadius CONSTANT FINAL)
    Q_PROPERTY(qreal segmentPaddingH MEMBER segmentPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal segmentPaddingV MEMBER segmentPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal segmentFontSize MEMBER segmentFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal fixedChoiceRadius MEMBER fixedChoiceRadius CONSTANT FINAL)
    Q_PROPERTY(qreal fixedChoicePaddingH MEMBER fixedChoicePaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal fixedChoiceMinHeight MEMBER fixedChoiceMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal gitSetupWidth MEMBER gitSetupWidth CONSTANT FINAL)
    Q_PROPERTY(qreal cloneWidth MEMBER cloneWidth CONSTANT FINAL)
    Q_PROPERTY(qreal cloneSourceSize MEMBER cloneSourceSize CONSTANT FINAL)
    Q_PROPERTY(qreal cloneSourceIconSize MEMBER cloneSourceIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal cloneTitleFontSize MEMBER cloneTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal cloneDetailsHeight MEMBER cloneDetailsHeight CONSTANT FINAL)
    Q_PROPERTY(qreal cloneSourceSpacing MEMBER cloneSourceSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cloneTitleSpacing MEMBER cloneTitleSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cloneFieldSpacing MEMBER cloneFieldSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal clonePickPaddingH MEMBER clonePickPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal clonePickPaddingV MEMBER clonePickPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal clonePickIconSize MEMBER clonePickIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal cloneDetailsFontSize MEMBER cloneDetailsFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal cloneConfirmPaddingH MEMBER cloneConfirmPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal gitSetupFooterSpacing MEMBER gitSetupFooterSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal publishWidth MEMBER publishWidth CONSTANT FINAL)
    Q_PROPERTY(qreal publishIconSize MEMBER publishIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal publishBodyMaxHeight MEMBER publishBodyMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal publishScrollGutter MEMBER publishScrollGutter CONSTANT FINAL)
    Q_PROPERTY(qreal publishSpacing MEMBER publishSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal publishLabelWidth MEMBER publishLabelWidth CONSTANT FINAL)
    Q_PROPERTY(qreal publishChoiceSpacing MEMBER publishChoiceSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal publishFieldFontSize MEMBER publishFieldFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal publishNoteFontSize MEMBER publishNoteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal publishProviderIconSize MEMBER publishProviderIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal publishVisibilityIconSize MEMBER publishVisibilityIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal publishDetailsHeight MEMBER publishDetailsHeight CONSTANT FINAL)
    Q_PROPERTY(qreal detailsWidth MEMBER detailsWidth CONSTANT FINAL)
    Q_PROPERTY(qreal detailsLoadingHeight MEMBER detailsLoadingHeight CONSTANT FINAL)
    Q_PROPERTY(qreal detailsSectionSpacing MEMBER detailsSectionSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailsNameFontSize MEMBER detailsNameFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsHeadingFontSize MEMBER detailsHeadingFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsTextFontSize MEMBER detailsTextFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsPathFontSize MEMBER detailsPathFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsPathMaxWidth MEMBER detailsPathMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal detailsIconSize MEMBER detailsIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal detailsPeopleHeight MEMBER detailsPeopleHeight CONSTANT FINAL)
    Q_PROPERTY(qreal detailsScrollGutter MEMBER detailsScrollGutter CONSTANT FINAL)
    Q_PROPERTY(qreal detailsFactLabelWidth MEMBER detailsFactLabelWidth CONSTANT FINAL)
    Q_PROPERTY(qreal detailsColumnGap MEMBER detailsColumnGap CONSTANT FINAL)
    Q_PROPERTY(qreal detailsNameSpacing MEMBER detailsNameSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailsBranchSpacing MEMBER detailsBranchSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailsHistorySpacing MEMBER detailsHistorySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailsPeopleSpacing MEMBER detailsPeopleSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailsFactsSpacing MEMBER detailsFactsSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal detailsFactPaddingV MEMBER detailsFactPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal detailsPersonSpacing MEMBER detailsPersonSpacing CONSTANT FINAL)

public:
    using QObject::QObject;

    // Choice buttons, text links and form labels.
    const qreal choicePaddingH = 12;
    const qreal choicePaddingV = 8;
    const qreal choiceFontSize = 12;
    const qreal linkFontSize = 12;
    const qreal fieldFontSize = 13;
    // Message boxes and the preview card.
    const qreal boxRadius = 8;
    const qreal boxPaddingH = 14;
    const qreal boxPaddingV = 11;
    const qreal boxBorderWidth = 1;
    // The swap button: a small pill.
    const qreal swapRadius = 12;
    const qreal swapPaddingLeft = 6;
    const qreal swapPaddingTop = 2;
    const qreal swapPaddingRight = 8;
    const qreal swapPaddingBottom = 2;
    const qreal swapFontSize = 10.5;
    // The current-branch pill.
    const qreal pillRadius = 9;
    const qreal pillPaddingH = 7;
    const qreal pillPaddingV = 1;
    const qreal pillFontSize = 10;
    // The segmented selector: its frame and one segment.
    const qreal segmentedRadius = 8;
    const qreal segmentedPadding = 3;
    const qreal segmentRadius = 6;
    const qreal segmentPaddingH = 18;
    const qreal segmentPaddingV = 6;
    const qreal segmentFontSize = 12.5;
    // The fixed-choice box.
    const qreal fixedChoiceRadius = 7;
    const qreal fixedChoicePaddingH = 11;
    const qreal fixedChoiceMinHeight = 32;
    // The git setup prompt: wider than the host's default, so its longer sentences wrap less; its two buttons.
    const qreal gitSetupWidth = 560;
    const qreal gitSetupFooterSpacing = 8;
    // The clone dialog: its width, the round plate of the source row with its provider icon, the repository's
    // name beside it, and the most the failure details take before they scroll.
    const qreal cloneWidth = 560;
    const qreal cloneSourceSize = 64;
    const qreal cloneSourceIconSize = 34;
    const qreal cloneTitleFontSize = 15;
    const qreal cloneDetailsHeight = 90;
    // Between the source plate and its texts, and between the title and the subtitle; between the target folder
    // and its picker button, that button's padding and icon; the details' font; the confirm button's wider padding.
    const qreal cloneSourceSpacing = 16;
    const qreal cloneTitleSpacing = 4;
    const qreal cloneFieldSpacing = 8;
    const qreal clonePickPaddingH = 10;
    const qreal clonePickPaddingV = 6;
    const qreal clonePickIconSize = 18;
    const qreal cloneDetailsFontSize = 11;
    const qreal cloneConfirmPaddingH = 22;
    // The publish dialog: its width and header icon, the body that scrolls past its greatest height with the scroll
    // bar in a gutter right of the fields, the form's label column and spacings, its inputs' and notes' sizes, the
    // provider and visibility icons, and the most the failure details take before they scroll.
    const qreal publishWidth = 560;
    const qreal publishIconSize = 34;
    const qreal publishBodyMaxHeight = 522;
    const qreal publishScrollGutter = 18;
    const qreal publishSpacing = 12;
    const qreal publishLabelWidth = 128;
    const qreal publishChoiceSpacing = 8;
    const qreal publishFieldFontSize = 12;
    const qreal publishNoteFontSize = 11;
    const qreal publishProviderIconSize = 18;
    const qreal publishVisibilityIconSize = 16;
    const qreal publishDetailsHeight = 90;
    // The repository details dialog: the loading panel's height, the gaps of its overview, its texts, the people
    // list's most height and the gutter its scroll bar runs in, the fact labels' column.
    const qreal detailsWidth = 620;
    const qreal detailsLoadingHeight = 440;
    const qreal detailsSectionSpacing = 24;
    const qreal detailsNameFontSize = 15;
    const qreal detailsHeadingFontSize = 13;
    const qreal detailsTextFontSize = 12;
    const qreal detailsPathFontSize = 11;
    const qreal detailsPathMaxWidth = 210;
    const qreal detailsIconSize = 14;
    const qreal detailsPeopleHeight = 220;
    const qreal detailsScrollGutter = 18;
    const qreal detailsFactLabelWidth = 100;
    const qreal detailsColumnGap = 16;
    // The gaps inside the overview: under the name and between the path and its buttons, beside the branch icon,
    // under the history heading, under the people and facts headings, above and below each fact, and between a
    // person's name and their commit count.
    const qreal detailsNameSpacing = 2;
    const qreal detailsBranchSpacing = 6;
    const qreal detailsHistorySpacing = 3;
    const qreal detailsPeopleSpacing = 4;
    const qreal detailsFactsSpacing = 6;
    const qreal detailsFactPaddingV = 2;
    const qreal detailsPersonSpacing = 12;
};

} // namespace Orvo::Desktop

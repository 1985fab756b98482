#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the dialog that merges or rebases branches and of its two panes (Theme.mergeDialog): the frame,
// the branch row, the cards, the preview with its drawing, the commit rows and the message editor. Lengths are
// device-independent pixels.
class MergeDialogStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("MergeDialogStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal width MEMBER width CONSTANT FINAL)
    Q_PROPERTY(qreal contentMaxHeight MEMBER contentMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal scrollStrip MEMBER scrollStrip CONSTANT FINAL)
    Q_PROPERTY(qreal sectionSpacing MEMBER sectionSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal footerSpacing MEMBER footerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal footerButtonPaddingH MEMBER footerButtonPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal footerButtonPaddingV MEMBER footerButtonPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal confirmMaxWidth MEMBER confirmMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal confirmIconSize MEMBER confirmIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal confirmSpacing MEMBER confirmSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal hintSpacing MEMBER hintSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal hintIconSize MEMBER hintIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal hintFontSize MEMBER hintFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal segmentSpacing MEMBER segmentSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal segmentIconSize MEMBER segmentIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal segmentIconSpacing MEMBER segmentIconSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal middleColumn MEMBER middleColumn CONSTANT FINAL)
    Q_PROPERTY(qreal captionMarginLeft MEMBER captionMarginLeft CONSTANT FINAL)
    Q_PROPERTY(qreal captionMarginBottom MEMBER captionMarginBottom CONSTANT FINAL)
    Q_PROPERTY(qreal captionFontSize MEMBER captionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal hintMarginTop MEMBER hintMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal smallFontSize MEMBER smallFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal bodyFontSize MEMBER bodyFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal titleFontSize MEMBER titleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal badgeSize MEMBER badgeSize CONSTANT FINAL)
    Q_PROPERTY(qreal badgeIconSize MEMBER badgeIconSize CONSTANT FINAL)
    Q_PROPERTY(QColor onAccentBrush MEMBER onAccentBrush CONSTANT FINAL)
    Q_PROPERTY(qreal swapIconSize MEMBER swapIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal swapSpacing MEMBER swapSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardSpacing MEMBER cardSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal cardMinWidth MEMBER cardMinWidth CONSTANT FINAL)
    Q_PROPERTY(qreal cardIconSize MEMBER cardIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal noticeCardIconSize MEMBER noticeCardIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal cardTextSpacing MEMBER cardTextSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal actionIconSize MEMBER actionIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionSpacing MEMBER actionSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal itemIconSize MEMBER itemIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal itemSpacing MEMBER itemSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal previewPadding MEMBER previewPadding CONSTANT FINAL)
    Q_PROPERTY(qreal previewSpacing MEMBER previewSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal graphWidth MEMBER graphWidth CONSTANT FINAL)
    Q_PROPERTY(qreal mergeGraphHeight MEMBER mergeGraphHeight CONSTANT FINAL)
    Q_PROPERTY(qreal rebaseGraphHeight MEMBER rebaseGraphHeight CONSTANT FINAL)
    Q_PROPERTY(qreal graphLabelWidth MEMBER graphLabelWidth CONSTANT FINAL)
    Q_PROPERTY(qreal graphFontSize MEMBER graphFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal checkIconSize MEMBER checkIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal resultSpacing MEMBER resultSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal leftOutMarginTop MEMBER leftOutMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal commitsPaddingTop MEMBER commitsPaddingTop CONSTANT FINAL)
    Q_PROPERTY(qreal commitsPaddingBottom MEMBER commitsPaddingBottom CONSTANT FINAL)
    Q_PROPERTY(qreal commitsSpacing MEMBER commitsSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal commitsCaptionGap MEMBER commitsCaptionGap CONSTANT FINAL)
    Q_PROPERTY(qreal moreCommitsMarginTop MEMBER moreCommitsMarginTop CONSTANT FINAL)
    Q_PROPERTY(qreal pathLineMargin MEMBER pathLineMargin CONSTANT FINAL)
    Q_PROPERTY(qreal commitRowHeight MEMBER commitRowHeight CONSTANT FINAL)
    Q_PROPERTY(qreal commitIdWidth MEMBER commitIdWidth CONSTANT FINAL)
    Q_PROPERTY(qreal commitAuthorWidth MEMBER commitAuthorWidth CONSTANT FINAL)
    Q_PROPERTY(qreal commitDateWidth MEMBER commitDateWidth CONSTANT FINAL)
    Q_PROPERTY(qreal commitSubjectGap MEMBER commitSubjectGap CONSTANT FINAL)
    Q_PROPERTY(qreal messageMinHeight MEMBER messageMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal messageMaxHeight MEMBER messageMaxHeight CONSTANT FINAL)
    Q_PROPERTY(int messageMaxLength MEMBER messageMaxLength CONSTANT FINAL)
    Q_PROPERTY(QString codeFontFamily MEMBER codeFontFamily CONSTANT FINAL)

public:
    using QObject::QObject;

    // The frame: its width, the most its content takes before it scrolls (the scroll bar's strip beside it), the
    // space between sections, the footer's buttons and blocked hint.
    const qreal width = 600;
    const qreal contentMaxHeight = 560;
    const qreal scrollStrip = 18;
    const qreal sectionSpacing = 12;
    const qreal footerSpacing = 10;
    const qreal footerButtonPaddingH = 18;
    const qreal footerButtonPaddingV = 8;
    const qreal confirmMaxWidth = 360;
    const qreal confirmIconSize = 16;
    const qreal confirmSpacing = 8;
    const qreal hintSpacing = 6;
    const qreal hintIconSize = 14;
    const qreal hintFontSize = 11.5;
    // The mode switch's segments.
    const qreal segmentSpacing = 2;
    const qreal segmentIconSize = 15;
    const qreal segmentIconSpacing = 7;
    // The branch row: the middle column with the direction badge and the swap button, captions and hints.
    const qreal middleColumn = 76;
    const qreal captionMarginLeft = 2;
    const qreal captionMarginBottom = 6;
    const qreal captionFontSize = 11;
    const qreal hintMarginTop = 6;
    const qreal smallFontSize = 11;
    const qreal noteFontSize = 11.5;
    const qreal bodyFontSize = 12;
    const qreal titleFontSize = 13;
    const qreal badgeSize = 34;
    const qreal badgeIconSize = 18;
    // The direction badge's arrow and the confirm button's icon on their accent grounds: opaque white in every
    // variant.
    const QColor onAccentBrush = QColor(0xFF, 0xFF, 0xFF, 0xFF);
    const qreal swapIconSize = 12;
    const qreal swapSpacing = 4;
    // The cards: icon column, text lines, action buttons.
    const qreal cardSpacing = 11;
    // The least width a card's lines are laid out in, before the card has one of its own.
    const qreal cardMinWidth = 240;
    const qreal cardIconSize = 18;
    // A notice card's icon (the branch switched to first, the base found only here) sits a step smaller.
    const qreal noticeCardIconSize = 17;
    const qreal cardTextSpacing = 4;
    const qreal actionPaddingH = 10;
    const qreal actionPaddingV = 5;
    const qreal actionIconSize = 15;
    const qreal actionSpacing = 7;
    // A branch of a selector.
    const qreal itemIconSize = 15;
    const qreal itemSpacing = 8;
    // The preview card: its header, the drawing, the spinner and the check line.
    const qreal previewPadding = 14;
    const qreal previewSpacing = 14;
    const qreal graphWidth = 250;
    const qreal mergeGraphHeight = 78;
    const qreal rebaseGraphHeight = 82;
    const qreal graphLabelWidth = 88;
    const qreal graphFontSize = 10.5;
    const qreal checkIconSize = 15;
    // The result column beside the drawing, its left-out line, and the commits part below: its padding, caption
    // and overflow line; a predicted path's line.
    const qreal resultSpacing = 3;
    const qreal leftOutMarginTop = 4;
    const qreal commitsPaddingTop = 10;
    const qreal commitsPaddingBottom = 12;
    const qreal commitsSpacing = 2;
    const qreal commitsCaptionGap = 5;
    const qreal moreCommitsMarginTop = 4;
    const qreal pathLineMargin = 1;
    // A commit row of the preview: 23 high, short id, subject, author and date columns.
    const qreal commitRowHeight = 23;
    const qreal commitIdWidth = 84;
    const qreal commitAuthorWidth = 96;
    const qreal commitDateWidth = 108;
    const qreal commitSubjectGap = 10;
    // The merge commit message: grows from its least to its most height, then scrolls.
    const qreal messageMinHeight = 40;
    const qreal messageMaxHeight = 90;
    const int messageMaxLength = 65536;
    const QString codeFontFamily = QStringLiteral("Consolas,DejaVu Sans Mono,monospace");
};

} // namespace Orvo::Desktop

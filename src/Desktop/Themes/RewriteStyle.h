#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the history's commit-action dialogs (Theme.rewrite): the reset dialog's mode options and the
// edit-commits dialog's rows, move buttons and message box. Lengths are device-independent pixels.
class RewriteStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("RewriteStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal optionSpacing MEMBER optionSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal optionTextSpacing MEMBER optionTextSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal optionTitleFontSize MEMBER optionTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(int optionTitleWeight MEMBER optionTitleWeight CONSTANT FINAL)
    Q_PROPERTY(qreal optionDescriptionFontSize MEMBER optionDescriptionFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal dialogWidth MEMBER dialogWidth CONSTANT FINAL)
    Q_PROPERTY(qreal columnSpacing MEMBER columnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal listMaxHeight MEMBER listMaxHeight CONSTANT FINAL)
    Q_PROPERTY(qreal listRightPadding MEMBER listRightPadding CONSTANT FINAL)
    Q_PROPERTY(qreal moveButtonSpacing MEMBER moveButtonSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal moveIconSize MEMBER moveIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal rowColumnSpacing MEMBER rowColumnSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal rowPaddingV MEMBER rowPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal gripWidth MEMBER gripWidth CONSTANT FINAL)
    Q_PROPERTY(qreal gripIconSize MEMBER gripIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal actionWidth MEMBER actionWidth CONSTANT FINAL)
    Q_PROPERTY(qreal actionMinHeight MEMBER actionMinHeight CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingH MEMBER actionPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal actionPaddingV MEMBER actionPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal idFontSize MEMBER idFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal subjectFontSize MEMBER subjectFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal foldedIndent MEMBER foldedIndent CONSTANT FINAL)
    Q_PROPERTY(qreal droppedOpacity MEMBER droppedOpacity CONSTANT FINAL)
    Q_PROPERTY(qreal messageSpacing MEMBER messageSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal labelFontSize MEMBER labelFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal messageHeight MEMBER messageHeight CONSTANT FINAL)
    Q_PROPERTY(qreal messageFontSize MEMBER messageFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noteFontSize MEMBER noteFontSize CONSTANT FINAL)

public:
    using QObject::QObject;
    // The reset dialog's three options: a title above a description, stacked with this spacing.
    const qreal optionSpacing = 10;
    const qreal optionTextSpacing = 1;
    const qreal optionTitleFontSize = 12;
    const int optionTitleWeight = 600;
    const qreal optionDescriptionFontSize = 11;
    // The edit-commits dialog: its width, and the rows beside the move buttons.
    const qreal dialogWidth = 640;
    const qreal columnSpacing = 8;
    const qreal listMaxHeight = 264;
    const qreal listRightPadding = 16;
    const qreal moveButtonSpacing = 6;
    const qreal moveIconSize = 16;
    // One row: the grip, what happens to the commit, the short id and the subject.
    const qreal rowColumnSpacing = 10;
    const qreal rowPaddingV = 3;
    const qreal gripWidth = 16;
    const qreal gripIconSize = 14;
    const qreal actionWidth = 104;
    const qreal actionMinHeight = 26;
    const qreal actionPaddingH = 8;
    const qreal actionPaddingV = 3;
    const qreal idFontSize = 11;
    const qreal subjectFontSize = 12;
    // A squashed or fixed-up row is indented under the commit it joins; a dropped one's texts are faint.
    const qreal foldedIndent = 18;
    const qreal droppedOpacity = 0.45;
    // The message of the chosen commit.
    const qreal messageSpacing = 4;
    const qreal labelFontSize = 11;
    const qreal messageHeight = 96;
    const qreal messageFontSize = 12;
    const qreal noteFontSize = 11;
};

} // namespace Orvo::Desktop

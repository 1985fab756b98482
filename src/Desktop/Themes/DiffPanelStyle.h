#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the file status page's diff panel (Theme.diffPanel): the header naming the shown file and its
// side, the notice above the diff, the busy row, and the empty state while no file is selected. Device-independent
// pixels.
class DiffPanelStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("DiffPanelStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal headerPaddingH MEMBER headerPaddingH CONSTANT FINAL)
    Q_PROPERTY(qreal headerPaddingV MEMBER headerPaddingV CONSTANT FINAL)
    Q_PROPERTY(qreal headerSpacing MEMBER headerSpacing CONSTANT FINAL)
    Q_PROPERTY(qreal pathFontSize MEMBER pathFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal sourceFontSize MEMBER sourceFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal noticeMarginH MEMBER noticeMarginH CONSTANT FINAL)
    Q_PROPERTY(qreal noticeMarginV MEMBER noticeMarginV CONSTANT FINAL)
    Q_PROPERTY(qreal busyHeight MEMBER busyHeight CONSTANT FINAL)
    Q_PROPERTY(qreal emptyMargin MEMBER emptyMargin CONSTANT FINAL)
    Q_PROPERTY(qreal emptySpacing MEMBER emptySpacing CONSTANT FINAL)
    Q_PROPERTY(qreal emptyMaxWidth MEMBER emptyMaxWidth CONSTANT FINAL)
    Q_PROPERTY(qreal emptyIconSize MEMBER emptyIconSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyTitleFontSize MEMBER emptyTitleFontSize CONSTANT FINAL)
    Q_PROPERTY(qreal emptyTextFontSize MEMBER emptyTextFontSize CONSTANT FINAL)

public:
    using QObject::QObject;

    // The header: on the chrome, padding 14 left and right and 9 top and bottom, the path over the side.
    const qreal headerPaddingH = 14;
    const qreal headerPaddingV = 9;
    const qreal headerSpacing = 4;
    // The path, semibold, cut with an ellipsis at its end.
    const qreal pathFontSize = 12;
    // "Staged · index" or "Unstaged · working tree", in the accent colour.
    const qreal sourceFontSize = 11;
    // Around the notice of a limited or withheld diff.
    const qreal noticeMarginH = 14;
    const qreal noticeMarginV = 10;
    // The row of the busy strip, kept while no read runs.
    const qreal busyHeight = 2;
    // The empty state: centred, at most 320 wide, the file icon over two lines of text.
    const qreal emptyMargin = 24;
    const qreal emptySpacing = 12;
    const qreal emptyMaxWidth = 320;
    const qreal emptyIconSize = 36;
    const qreal emptyTitleFontSize = 15;
    const qreal emptyTextFontSize = 12;
};

} // namespace Orvo::Desktop

#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the pane splitter (Theme.splitter): the track between two panes, the line drawn in it, and the
// step of one arrow key. Lengths are device-independent pixels.
class SplitterStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SplitterStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal trackWidth MEMBER trackWidth CONSTANT FINAL)
    Q_PROPERTY(qreal lineWidth MEMBER lineWidth CONSTANT FINAL)
    Q_PROPERTY(qreal keyStep MEMBER keyStep CONSTANT FINAL)

public:
    using QObject::QObject;

    const qreal trackWidth = 6;
    const qreal lineWidth = 2;
    const qreal keyStep = 16;
};

} // namespace Orvo::Desktop

#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The look of the busy bar (Theme.busyBar): a track at least two pixels high with the control corner radius, and two
// accent segments sweeping across it once per cycle. The first segment travels during the first three quarters of
// the cycle and rests at its end; the second waits for three eighths of the cycle and then travels to its end. Every
// stretch of travel eases along the key spline (0.4, 0) (0.6, 1). Segment widths and travel are shares of the bar's
// width: the first segment is 0.4 of it and runs from -1.8 to 3 of its own width, the second 0.6 of it and runs
// from -1.5 to 1.66 of its own width. Lengths are device-independent pixels, times milliseconds.
class BusyBarStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("BusyBarStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal minHeight MEMBER minHeight CONSTANT FINAL)
    Q_PROPERTY(qreal cornerRadius MEMBER cornerRadius CONSTANT FINAL)
    Q_PROPERTY(int cycle MEMBER cycle CONSTANT FINAL)
    Q_PROPERTY(int firstTravel MEMBER firstTravel CONSTANT FINAL)
    Q_PROPERTY(int secondWait MEMBER secondWait CONSTANT FINAL)
    Q_PROPERTY(QVariantList keySpline MEMBER keySpline CONSTANT FINAL)
    Q_PROPERTY(qreal firstWidth MEMBER firstWidth CONSTANT FINAL)
    Q_PROPERTY(qreal secondWidth MEMBER secondWidth CONSTANT FINAL)
    Q_PROPERTY(qreal firstStart MEMBER firstStart CONSTANT FINAL)
    Q_PROPERTY(qreal firstEnd MEMBER firstEnd CONSTANT FINAL)
    Q_PROPERTY(qreal secondStart MEMBER secondStart CONSTANT FINAL)
    Q_PROPERTY(qreal secondEnd MEMBER secondEnd CONSTANT FINAL)

public:
    using QObject::QObject;

    const qreal minHeight = 2;
    const qreal cornerRadius = 4;
    // One sweep, and the default cycle a hide waits for the end of.
    const int cycle = 1000;
    const int firstTravel = 750;
    const int secondWait = 375;
    // The easing of every stretch of travel, as Qt's bezier curve: the two control points, then the end point.
    const QVariantList keySpline { 0.4, 0.0, 0.6, 1.0, 1.0, 1.0 };
    const qreal firstWidth = 0.4;
    const qreal secondWidth = 0.6;
    const qreal firstStart = -1.8;
    const qreal firstEnd = 3.0;
    const qreal secondStart = -1.5;
    const qreal secondEnd = 1.66;
};

} // namespace Orvo::Desktop

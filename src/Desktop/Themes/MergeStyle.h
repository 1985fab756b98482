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
    Q_PROPERTY(qreal stripPaddingH MEMBER stripPaddingH CONSTANT)
    Q_PROPERTY(qreal stripPaddingV MEMBER stripPaddingV CONSTANT)
    Q_PROPERTY(qreal stripSpacing MEMBER stripSpacing CONSTANT)
    Q_PROPERTY(qreal stripIconSize MEMBER stripIconSize CONSTANT)
    Q_PROPERTY(qreal stripLeadMargin MEMBER stripLeadMargin CONSTANT)
    Q_PROPERTY(qreal stripFontSize MEMBER stripFontSize CONSTANT)

public:
    explicit MergeStyle(QObject* parent = nullptr)
        : QObject(parent)
    {
    }

    // The warning strips (the markers notice).
    const qreal stripRadius = 8;
    const qreal stripPaddingH = 12;
    const qreal stripPaddingV = 8;
    const qreal stripSpacing = 10;
    const qreal stripIconSize = 16;
    const qreal stripLeadMargin = 4;
    const qreal stripFontSize = 12;
};

} // namespace Orvo::Desktop

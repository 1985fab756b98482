#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the line icons (Theme.icons): every icon is drawn in a square box of 24 units and stroked 1.6 units
// wide, both scaled with the icon's size.
class IconStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("IconStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal strokeWidth MEMBER strokeWidth CONSTANT FINAL)

public:
    using QObject::QObject;

    const qreal strokeWidth = 1.6;
};

} // namespace Orvo::Desktop

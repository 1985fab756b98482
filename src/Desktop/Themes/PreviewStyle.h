#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The measures of the synthetic preview of probe runs (Theme.preview): the files column, the splitter beside it, the
// diff's number column, the text size of both lists and the number's opacity. Lengths are device-independent pixels.
class PreviewStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("PreviewStyle is one of the theme's token groups.")
    Q_PROPERTY(qreal filesWidth MEMBER filesWidth CONSTANT FINAL)
    Q_PROPERTY(qreal splitterWidth MEMBER splitterWidth CONSTANT FINAL)
    Q_PROPERTY(qreal numberWidth MEMBER numberWidth CONSTANT FINAL)
    Q_PROPERTY(qreal fontSize MEMBER fontSize CONSTANT FINAL)
    Q_PROPERTY(qreal numberOpacity MEMBER numberOpacity CONSTANT FINAL)
    Q_PROPERTY(QString diffFontFamily MEMBER diffFontFamily CONSTANT FINAL)

public:
    using QObject::QObject;

    const qreal filesWidth = 350;
    const qreal splitterWidth = 5;
    const qreal numberWidth = 55;
    const qreal fontSize = 12;
    const qreal numberOpacity = 0.4;
    const QString diffFontFamily = QStringLiteral("Cascadia Mono,Consolas,DejaVu Sans Mono,monospace");
};

} // namespace Orvo::Desktop

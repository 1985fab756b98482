#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// What the program's labels draw of a text: the text itself, with its hidden marks (direction controls and
// zero-width characters) written as their escapes "\uXXXX", so a name cannot reorder or hide part of what is shown.
// The styled controls and the shared plain label draw every text through it.
class VisibleText final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit VisibleText(QObject* parent = nullptr);

    Q_INVOKABLE QString of(const QString& text) const;
    // Writes the item's own "text" as of() draws it, when it holds a hidden mark. The write goes past QML, so a
    // binding that gave the text stays and brings each later text here again: a label whose text follows a model
    // shows every new text escaped. A text without marks is left untouched.
    Q_INVOKABLE void keep(QObject* item) const;
};

} // namespace Orvo::Desktop

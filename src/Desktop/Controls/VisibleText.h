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
};

} // namespace Orvo::Desktop

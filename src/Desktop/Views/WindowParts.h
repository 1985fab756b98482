#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// The names of the main window's parts, kept here once: the markup declares its operation dialogs in the order of
// overlays and the window looks every part up by these names.
class WindowParts final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The operation dialogs, in the order they lie (a later one above an earlier one).
    Q_PROPERTY(QStringList overlays READ overlays CONSTANT FINAL)

public:
    explicit WindowParts(QObject* parent = nullptr);

    // The frame's named parts, then the overlays: every part the window looks up, in that order.
    static const QStringList& all();
    static const QStringList& overlayNames();
    QStringList overlays() const { return overlayNames(); }
};

} // namespace Orvo::Desktop

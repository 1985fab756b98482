#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace Orvo::Desktop {

// One operation dialog of the main window, declared in the window's list of overlays (Shell/WindowOverlays) and made
// by the window the first time it is wanted: when `opens` turns true (the dialog's own opening condition, so that it
// is made at the moment it would show), when the window's idle moment after its start makes the rest, or when a
// lookup names a part no made item has. Until then the dialog costs nothing but this record. UI thread only.
class OverlaySlot : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The dialog, as its markup declares it (its bindings reach the list's own properties).
    Q_PROPERTY(QQmlComponent* dialog READ dialog WRITE setDialog NOTIFY dialogChanged FINAL)
    // What makes the dialog show: true from the moment it should be open.
    Q_PROPERTY(bool opens READ opens WRITE setOpens NOTIFY opensChanged FINAL)
    Q_CLASSINFO("DefaultProperty", "dialog")

public:
    explicit OverlaySlot(QObject* parent = nullptr);

    QQmlComponent* dialog() const { return dialog_; }
    void setDialog(QQmlComponent* dialog);
    bool opens() const noexcept { return opens_; }
    void setOpens(bool opens);
    // The dialog made from it, while it lives; null before it is made.
    QQuickItem* made() const { return made_; }
    void setMade(QQuickItem* made) { made_ = made; }

signals:
    void dialogChanged();
    void opensChanged();

private:
    QPointer<QQmlComponent> dialog_;
    QPointer<QQuickItem> made_;
    bool opens_ = false;
};

} // namespace Orvo::Desktop

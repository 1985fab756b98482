#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace Orvo::Desktop {

// Moves the keyboard focus to a chosen element whenever an item is shown, attached to the item in QML:
//
//     Pane {
//         FocusOnOpen.target: nameField
//         FocusOnOpen.selectAll: true
//         TextField { id: nameField }
//     }
//
// While the item is in a window, it watches the visibility of the item, of every ancestor and of the window; each
// time the item turns effectively visible (it and every ancestor visible, in a shown window) it queues the focusing
// step, which runs once the newly shown items are in place: the target gets the focus, or, when the target is missing
// or not effectively visible, the fallback (whatever its visibility); with selectAll on and a text field as the
// element, its whole text is selected. Several changes before the step runs queue it once. UI thread only.
class FocusOnOpen final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("FocusOnOpen is used through its attached properties only.")
    QML_ATTACHED(Orvo::Desktop::FocusOnOpen)
    // The element focused when the item is shown.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged FINAL)
    // Whether a text field that gets the focus has its whole text selected.
    Q_PROPERTY(bool selectAll READ selectsAll WRITE setSelectAll NOTIFY selectAllChanged FINAL)
    // Focused instead when the target is missing or hidden.
    Q_PROPERTY(QQuickItem* fallback READ fallback WRITE setFallback NOTIFY fallbackChanged FINAL)
    // Set once the item has been hooked.
    Q_PROPERTY(bool watched READ isWatched NOTIFY watchedChanged FINAL)

public:
    // The attached object QML makes for an owner: the item whose showing moves the focus.
    static FocusOnOpen* qmlAttachedProperties(QObject* owner);
    // The owner's attached object, made when it has none yet.
    static FocusOnOpen* of(QObject* owner);

    QQuickItem* target() const { return target_; }
    void setTarget(QQuickItem* target);
    bool selectsAll() const noexcept { return selectAll_; }
    void setSelectAll(bool selectAll);
    QQuickItem* fallback() const { return fallback_; }
    void setFallback(QQuickItem* fallback);
    bool isWatched() const noexcept { return watched_; }

    // Hooks the item once: from now on its entering a window starts watching the visibility of its chain, its
    // leaving the window stops it. Setting the target calls it.
    void watch();
    // Queues the focusing step (once while one is waiting).
    void post();

    // The item and every ancestor visible, in a window that is shown.
    static bool isEffectivelyVisible(const QQuickItem* item);

signals:
    void targetChanged();
    void selectAllChanged();
    void fallbackChanged();
    void watchedChanged();

private:
    explicit FocusOnOpen(QObject* owner);

    void followWindow(QQuickWindow* window);
    void watchChain();
    void unwatchChain();
    void rewatchChain();
    void visibilityChanged();
    void focusStep();

    QQuickItem* const item_;
    QPointer<QQuickItem> target_;
    QPointer<QQuickItem> fallback_;
    bool selectAll_ = false;
    bool watched_ = false;
    bool posted_ = false;
    // The hooks on the item, its ancestors and its window while it is in one.
    QList<QMetaObject::Connection> chainHooks_;
};

} // namespace Orvo::Desktop

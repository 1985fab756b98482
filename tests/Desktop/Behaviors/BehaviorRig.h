#pragma once

// A small view of the module "Orvo" written inline, shown offscreen in a real window, and the input a person gives it.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QString>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

// Runs every call queued before this one.
inline void runQueued()
{
    bool reached = false;
    QMetaObject::invokeMethod(
        qApp, [&reached] { reached = true; }, Qt::QueuedConnection);
    for (int round = 0; round < 1000 && !reached; ++round)
        QCoreApplication::processEvents();
    if (!reached)
        throw std::runtime_error("the queued calls did not run");
    QCoreApplication::processEvents();
}

// A window made from QML text that imports QtQuick, QtQuick.Controls and Orvo, shown as the application shows its
// windows (unless told otherwise), with its named items at hand.
class BehaviorView {
public:
    // At the given address: one in the module's folder ("qrc:/Orvo/...") sees the module's own QML controls.
    explicit BehaviorView(const QString& qml, const QVariantMap& properties = {},
        const QUrl& address = QUrl(QStringLiteral("qrc:/behavior-test/View.qml")))
    {
        QQmlComponent component(&engine_);
        component.setData(
            QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Orvo\n").toUtf8() + qml.toUtf8(), address);
        // A component that did not compile cannot be created (Qt 6.4 crashes trying): say why instead.
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        root_.reset(component.createWithInitialProperties(properties));
        window_ = qobject_cast<QQuickWindow*>(root_.get());
        if (!window_)
            throw std::runtime_error(component.errorString().toStdString());
        // A window applies its declared visibility in a queued call.
        runQueued();
    }

    QQuickWindow& window() const { return *window_; }
    QObject& root() const { return *root_; }

    // The object of that objectName (a popup as well as an item).
    template <typename T = QQuickItem> T& named(const QString& name) const
    {
        T* found = root_->findChild<T*>(name);
        if (!found)
            throw std::runtime_error("no object named " + name.toStdString());
        return *found;
    }

    // A press and release of the left button at a point of the window.
    void click(QPointF at) const
    {
        const QPointF global = window_->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window_, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window_, &release);
    }

    // A click in the middle of an item.
    void click(const QQuickItem& item) const { click(item.mapToScene(QPointF(item.width() / 2, item.height() / 2))); }

    // The item that has the keyboard focus, if any.
    QQuickItem* focused() const { return window_->activeFocusItem(); }

private:
    QQmlEngine engine_;
    std::unique_ptr<QObject> root_;
    QQuickWindow* window_ = nullptr;
};

// Waits for one emission of a signal that has been spied on since before it could come.
inline bool awaitSignal(QSignalSpy& spy, int count = 1)
{
    while (spy.count() < count)
        if (!spy.wait())
            return false;
    return true;
}

} // namespace Orvo::Tests

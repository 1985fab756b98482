#pragma once

// A shared control of the module "Orvo" in a small view written inline, alone in a window of its own, shown
// offscreen and active as ViewRig shows a view (a QML warning fails the test); with the real input a user gives it and
// the window's pixels.

#include "Desktop/Views/ViewRig.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

class ControlRig {
public:
    // The view's QML, after the imports of QtQuick, QtQuick.Controls, QtQuick.Layouts and Orvo; its root item fills
    // the window. The objects given as context properties must outlive the rig.
    explicit ControlRig(const QString& qml, const QVariantMap& properties = {}, QSize size = QSize(600, 400))
    {
        window_.resize(size);
        window_.setColor(Qt::white);
        // The module's markup types are found through its qmldir at the root of the resources.
        engine_.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine_);
        component.setData(QByteArrayLiteral("import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Layouts\n"
                                            "import Orvo\n")
                + qml.toUtf8(),
            QUrl(QStringLiteral("qrc:/control-test/View.qml")));
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        object_.reset(component.createWithInitialProperties(properties));
        item_ = qobject_cast<QQuickItem*>(object_.get());
        if (item_ == nullptr)
            throw std::runtime_error(component.errorString().toStdString());
        item_->setParentItem(window_.contentItem());
        QQmlProperty(item_, QStringLiteral("anchors.fill")).write(QVariant::fromValue(window_.contentItem()));
        window_.show();
        window_.requestActivate();
        if (!runUntil([this] { return window_.isExposed() && QGuiApplication::focusWindow() == &window_; }))
            throw std::runtime_error("the control's window was not shown");
        // The pointer starts at rest in the window's far corner, away from what a test aims at.
        const QPoint corner(size.width() - 1, size.height() - 1);
        QCursor::setPos(window_.mapToGlobal(corner));
        QTest::mouseMove(&window_, corner);
        settleWindow(window_);
    }
    ~ControlRig()
    {
        object_.reset();
        window_.close();
        QCoreApplication::processEvents();
    }
    ControlRig(const ControlRig&) = delete;
    ControlRig& operator=(const ControlRig&) = delete;

    QQuickWindow& window() noexcept { return window_; }
    QQuickItem& root() const noexcept { return *item_; }
    QQuickItem* item(const QString& name) const { return findItem(item_, name); }
    QQuickItem& named(const QString& name) const
    {
        QQuickItem* found = item(name);
        if (found == nullptr)
            throw std::runtime_error("no item named " + name.toStdString());
        return *found;
    }
    QVariant read(const QString& name, const char* property) const { return named(name).property(property); }
    // An attached or grouped property of a named item ("Accessible.name", "border.color").
    QVariant readPath(const QString& name, const QString& path)
    {
        return QQmlProperty(&named(name), path, qmlContext(item_)).read();
    }
    void set(const char* property, const QVariant& value) { item_->setProperty(property, value); }

    [[nodiscard]] testing::AssertionResult click(const QString& name) { return Tests::click(item(name), name); }
    [[nodiscard]] testing::AssertionResult doubleClick(const QString& name)
    {
        return Tests::doubleClick(item(name), name);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { pressKey(window_, key, modifiers); }
    void settle() { settleWindow(window_); }
    // The pointer resting at the item's centre.
    void hover(const QString& name)
    {
        settle();
        QTest::mouseMove(&window_, centreOf(named(name)));
        settle();
    }
    // What the window shows now.
    QImage grab()
    {
        settle();
        return window_.grabWindow();
    }
    // The item that holds the window's keyboard focus.
    QQuickItem* focused() const { return window_.activeFocusItem(); }

private:
    QQmlEngine engine_;
    QmlWarningsFail warnings_ { engine_ };
    QQuickWindow window_;
    std::unique_ptr<QObject> object_;
    QQuickItem* item_ = nullptr;
};

// The colour a window shows at a point of an item (in the item's coordinates).
inline QColor pixelAt(const QImage& image, const QQuickItem& item, QPointF at)
{
    const QPoint point = item.mapToScene(at).toPoint();
    return image.pixelColor(point);
}

// Whether a colour shown where a translucent colour was blended over a ground is the expected blend: each channel
// within one step of it. The blend runs on the processor's vector instructions, and those round differently from
// one processor to the next; an opaque colour is copied as it is and is compared exactly.
inline testing::AssertionResult blendsTo(const QColor& shown, const QColor& expected)
{
    const bool close = std::abs(shown.red() - expected.red()) <= 1 && std::abs(shown.green() - expected.green()) <= 1
        && std::abs(shown.blue() - expected.blue()) <= 1 && std::abs(shown.alpha() - expected.alpha()) <= 1;
    if (close)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "shown " << shown.name(QColor::HexArgb).toStdString() << ", expected "
                                       << expected.name(QColor::HexArgb).toStdString();
}

} // namespace Orvo::Tests

namespace Orvo::Tests {

// Runs every event posted so far, those posted at the lowest priority included (the dialog host's focus step).
inline void runPosted()
{
    struct Last final : QObject {
        bool reached = false;
        bool event(QEvent* event) override
        {
            if (event->type() != QEvent::User)
                return QObject::event(event);
            reached = true;
            return true;
        }
    } last;
    QCoreApplication::postEvent(&last, new QEvent(QEvent::User), Qt::LowEventPriority - 1);
    for (int round = 0; round < 1000 && !last.reached; ++round)
        QCoreApplication::processEvents();
    if (!last.reached)
        throw std::runtime_error("the posted events did not run");
    QCoreApplication::removePostedEvents(&last);
}

} // namespace Orvo::Tests

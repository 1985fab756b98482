#pragma once

// The application's views offscreen, with software rendering, as the application shows them: one view alone in a
// window of its own over a real view model (ViewRig), and the real input a user gives any window, whole or not: a
// click of the mouse at an item's centre and a key, sent to the window, so that only what a user could reach
// answers.

#include "Support/TaskWaiting.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace Orvo::Tests {

// Fails the running test on every warning the engine gives while it lives (a binding that could not be evaluated, a
// value of the wrong type, a binding loop, a popup with no window ...), naming it: a view that warns has a fault,
// however it looks.
class QmlWarningsFail {
public:
    explicit QmlWarningsFail(QQmlEngine& engine)
        : connection_(QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError>& warnings) {
            for (const QQmlError& warning : warnings)
                ADD_FAILURE() << "QML warning: " << warning.toString().toStdString();
        }))
    {
    }
    ~QmlWarningsFail() { QObject::disconnect(connection_); }
    QmlWarningsFail(const QmlWarningsFail&) = delete;
    QmlWarningsFail& operator=(const QmlWarningsFail&) = delete;

private:
    QMetaObject::Connection connection_;
};

// A component of the module "Orvo" (its file name without ".qml"), created with the given initial properties.
inline std::unique_ptr<QObject> createView(QQmlEngine& engine, const QString& name, const QVariantMap& properties = {})
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Orvo/%1.qml").arg(name)));
    std::unique_ptr<QObject> view(component.createWithInitialProperties(properties));
    if (!view)
        throw std::runtime_error(component.errorString().toStdString());
    return view;
}

// Every item of that name in the item's visual tree (the item itself included), depth first.
inline QList<QQuickItem*> findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    const auto visit = [&](const auto& self, QQuickItem* item) -> void {
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    if (root != nullptr)
        visit(visit, root);
    return found;
}

// The first item of that name in the item's visual tree, depth first, or null.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> found = findItems(root, name);
    return found.isEmpty() ? nullptr : found.front();
}

// How many items of the item's visual tree (the item itself included) carry the name: a walk of the tree, so unlike a
// window's lookup by name it makes nothing.
inline int itemsNamed(const QQuickItem& root, const QString& name)
{
    int count = root.objectName() == name ? 1 : 0;
    for (const QQuickItem* child : root.childItems())
        count += itemsNamed(*child, name);
    return count;
}

// The text of every shown item with one, from the item down, in tree order.
inline QStringList shownTexts(QQuickItem* root)
{
    QStringList texts;
    const auto visit = [&texts](const auto& self, QQuickItem* item) -> void {
        if (!item->isVisible())
            return;
        const QVariant text = item->property("text");
        if (text.isValid() && !text.toString().isEmpty() && item->width() > 0 && item->height() > 0)
            texts.append(text.toString());
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, root);
    return texts;
}

// The shown items that draw a text (Text, TextInput and the items built on them, such as a stock label) under the
// item, depth first: what a person reads there, whatever control holds it.
inline QList<QQuickItem*> drawnTextItems(QQuickItem* root)
{
    QList<QQuickItem*> found;
    const auto visit = [&found](const auto& self, QQuickItem* item) -> void {
        if (!item->isVisible())
            return;
        if ((item->inherits("QQuickText") || item->inherits("QQuickTextInput"))
            && !item->property("text").toString().isEmpty())
            found.append(item);
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    if (root != nullptr)
        visit(visit, root);
    return found;
}

// Lets the window lay out what changed and draw it: the next frame after everything posted so far.
inline void settleWindow(QQuickWindow& window)
{
    QCoreApplication::processEvents();
    if (!window.isExposed())
        return;
    bool drawn = false;
    const QMetaObject::Connection connection
        = QObject::connect(&window, &QQuickWindow::frameSwapped, [&drawn] { drawn = true; });
    window.update();
    const bool ok = runUntil([&drawn] { return drawn; });
    QObject::disconnect(connection);
    if (!ok)
        throw std::runtime_error("the window drew no frame");
    QCoreApplication::processEvents();
}

// Whether a user could aim at the item: in a shown window, visible, enabled, not empty, and its centre inside the
// window. What lies on top of it at that point is for the event itself to show: a covered item does not get it.
[[nodiscard]] inline testing::AssertionResult reachable(const QQuickItem* item, const QString& name)
{
    const std::string label = name.toStdString();
    if (item == nullptr)
        return testing::AssertionFailure() << "there is no item named " << label;
    QQuickWindow* window = item->window();
    if (window == nullptr || !window->isExposed())
        return testing::AssertionFailure() << label << " is not in a shown window";
    if (!item->isVisible())
        return testing::AssertionFailure() << label << " is not visible";
    if (!item->isEnabled())
        return testing::AssertionFailure() << label << " is not enabled";
    if (item->width() <= 0 || item->height() <= 0)
        return testing::AssertionFailure()
            << label << " has no size (" << item->width() << " x " << item->height() << ")";
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (centre.x() < 0 || centre.y() < 0 || centre.x() >= window->width() || centre.y() >= window->height())
        return testing::AssertionFailure()
            << label << "'s centre (" << centre.x() << ", " << centre.y() << ") lies outside the window";
    return testing::AssertionSuccess();
}

// The item scrolled into the view of the first flickable around it, as a person scrolls to it (the window is not
// settled here).
inline void scrollIntoView(QQuickItem* target)
{
    for (QQuickItem* up = target != nullptr ? target->parentItem() : nullptr; up != nullptr; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        auto* content = up->property("contentItem").value<QQuickItem*>();
        const double top = target->mapToItem(content, QPointF(0, 0)).y();
        const double most = std::max(0.0, up->property("contentHeight").toDouble() - up->height());
        up->setProperty("contentY", std::clamp(top + target->height() - up->height(), 0.0, most));
        return;
    }
}

// The item's centre in its window's coordinates.
inline QPoint centreOf(const QQuickItem& item)
{
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2)).toPoint();
}

// A press of the left button at the item's centre, sent to its window as a user's would be; fails, sending nothing,
// when a user could not aim at the item.
template <typename Press>
[[nodiscard]] testing::AssertionResult pressAtCentre(QQuickItem* item, const QString& name, Press press)
{
    if (item != nullptr)
        settleWindow(*item->window());
    testing::AssertionResult aim = reachable(item, name);
    if (!aim)
        return aim;
    press(item->window(), centreOf(*item));
    QCoreApplication::processEvents();
    return testing::AssertionSuccess();
}

// A click of the left button at the item's centre, as a user's would be.
[[nodiscard]] inline testing::AssertionResult click(QQuickItem* item, const QString& name)
{
    return pressAtCentre(
        item, name, [](QWindow* window, QPoint at) { QTest::mouseClick(window, Qt::LeftButton, {}, at); });
}

// A double click of the left button at the item's centre, as click().
[[nodiscard]] inline testing::AssertionResult doubleClick(QQuickItem* item, const QString& name)
{
    return pressAtCentre(
        item, name, [](QWindow* window, QPoint at) { QTest::mouseDClick(window, Qt::LeftButton, {}, at); });
}

// A key pressed and released in the window: it goes where the window's focus is.
inline void pressKey(QQuickWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(&window, key, modifiers);
    QCoreApplication::processEvents();
}

// One view of the module "Orvo" alone in a window of its own, filling it, shown offscreen and active; a QML warning
// fails the test. The view models it is given (its initial properties) must outlive the rig.
class ViewRig {
public:
    ViewRig(const QString& view, const QVariantMap& properties, QSize size = QSize(900, 600))
    {
        window_.resize(size);
        object_ = createView(engine_, view, properties);
        item_ = qobject_cast<QQuickItem*>(object_.get());
        if (item_ == nullptr)
            throw std::runtime_error(view.toStdString() + " is not an item");
        item_->setParentItem(window_.contentItem());
        QQmlProperty(item_, QStringLiteral("anchors.fill")).write(QVariant::fromValue(window_.contentItem()));
        window_.show();
        window_.requestActivate();
        if (!runUntil([this] { return window_.isExposed() && QGuiApplication::focusWindow() == &window_; }))
            throw std::runtime_error("the view's window was not shown");
        settleWindow(window_);
    }
    ~ViewRig()
    {
        object_.reset();
        window_.close();
        QCoreApplication::processEvents();
    }
    ViewRig(const ViewRig&) = delete;
    ViewRig& operator=(const ViewRig&) = delete;

    QQuickWindow& window() noexcept { return window_; }
    QQuickItem& view() const noexcept { return *item_; }
    // The first item of that name in the view, depth first, or null.
    QQuickItem* item(const QString& name) const { return findItem(item_, name); }
    // Every item of that name in the view (a list's rows), depth first.
    QList<QQuickItem*> items(const QString& name) const { return findItems(item_, name); }
    QString text(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QString();
    }

    [[nodiscard]] testing::AssertionResult click(const QString& name) { return Tests::click(item(name), name); }
    [[nodiscard]] testing::AssertionResult doubleClick(const QString& name)
    {
        return Tests::doubleClick(item(name), name);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { pressKey(window_, key, modifiers); }
    void settle() { settleWindow(window_); }

private:
    QQmlEngine engine_;
    QmlWarningsFail warnings_ { engine_ };
    QQuickWindow window_;
    std::unique_ptr<QObject> object_;
    QQuickItem* item_ = nullptr;
};

} // namespace Orvo::Tests

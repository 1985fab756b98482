#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Desktop/Views/WindowParts.h"

#include <gtest/gtest.h>

#include <QQuickWindow>

namespace Orvo::Tests {
namespace {

TEST(MainWindowView, ItsTitleIsTheApplicationsAndItsBackgroundFollowsTheTheme)
{
    QQmlEngine engine;
    const std::unique_ptr<QObject> view = createView(engine, QStringLiteral("MainWindow"));
    auto* window = qobject_cast<QQuickWindow*>(view.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Orvo - Git Client"));
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Light);
    const QColor light = window->grabWindow().pixelColor(5, 5);
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Dark);
    const QColor dark = window->grabWindow().pixelColor(5, 5);
    Desktop::Theme::current().setVariant(Desktop::AppThemes::Default);
    EXPECT_NE(light, dark);
    EXPECT_LT(dark.lightness(), light.lightness());
}

// The window's markup alone, without a shell behind it.
TEST(MainWindowView, EveryNamedPartIsInTheWindow)
{
    QQmlEngine engine;
    const Desktop::MainWindow window(engine);
    for (const QString& name : Desktop::MainWindow::partNames())
        EXPECT_NE(window.part(name), nullptr) << name.toStdString();
    EXPECT_EQ(window.part(QStringLiteral("NoSuchPart")), nullptr);
}

// The items of the window's visual tree that carry the name.
int itemsNamed(const QQuickItem& root, const QString& name)
{
    int count = root.objectName() == name ? 1 : 0;
    for (const QQuickItem* child : root.childItems())
        count += itemsNamed(*child, name);
    return count;
}

// A lookup by name finds the one part with that name, never a stand-in beside it.
TEST(MainWindowView, EveryPartNameMatchesExactlyOneItem)
{
    QQmlEngine engine;
    const Desktop::MainWindow window(engine);
    const QQuickItem& root = *window.window().contentItem();
    for (const QString& name : Desktop::MainWindow::partNames())
        EXPECT_EQ(itemsNamed(root, name), 1) << name.toStdString();
}

// The operation dialogs lie in the order of the one list of overlays, a later one above an earlier one, so a dialog
// opened from another shows above it.
TEST(MainWindowView, TheDialogsLieInTheOrderOfTheOverlayList)
{
    QQmlEngine engine;
    const Desktop::MainWindow window(engine);
    const QList<QQuickItem*> children = window.window().contentItem()->childItems();
    QStringList stacked;
    for (const QQuickItem* child : children)
        if (Desktop::WindowParts::overlayNames().contains(child->objectName())) {
            EXPECT_EQ(child->z(), 0) << child->objectName().toStdString();
            stacked.append(child->objectName());
        }
    EXPECT_EQ(stacked, Desktop::WindowParts::overlayNames());
}

} // namespace
} // namespace Orvo::Tests

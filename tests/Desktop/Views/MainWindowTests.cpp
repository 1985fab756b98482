#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Desktop/Views/WindowParts.h"
#include "Support/TaskWaiting.h"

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

// The window shown, its first frame drawn and the event loop gone on until the window, idle, has made what it makes
// after that frame (the operation dialogs in their layer): what a user meets.
void showUntilDrawn(const Desktop::MainWindow& window)
{
    window.window().show();
    const QQuickItem* layer = findItem(window.window().contentItem(), QStringLiteral("OverlayLayer"));
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(runUntil([layer] { return !layer->childItems().isEmpty(); }));
}

// A lookup by name finds the one part with that name, never a stand-in beside it.
TEST(MainWindowView, EveryPartNameMatchesExactlyOneItem)
{
    QQmlEngine engine;
    const Desktop::MainWindow window(engine);
    showUntilDrawn(window);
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
    showUntilDrawn(window);
    // The window's own layers bottom to top, the overlay layer's dialogs in its place.
    QList<QQuickItem*> layers;
    for (QQuickItem* child : window.window().contentItem()->childItems())
        if (child->objectName() == QStringLiteral("OverlayLayer"))
            for (QQuickItem* made : child->childItems())
                layers.append(made->childItems());
        else
            layers.append(child);
    QStringList stacked;
    for (const QQuickItem* child : std::as_const(layers))
        if (Desktop::WindowParts::overlayNames().contains(child->objectName())) {
            EXPECT_EQ(child->z(), 0) << child->objectName().toStdString();
            stacked.append(child->objectName());
        }
    EXPECT_EQ(stacked, Desktop::WindowParts::overlayNames());
}

// The first frame draws none of the operation dialogs, so none is made for it: they are made right after it, each
// once, in its place over everything below the title bar.
TEST(MainWindowView, TheOperationDialogsAreMadeAfterTheFirstFrame)
{
    QQmlEngine engine;
    const Desktop::MainWindow window(engine);
    const QQuickItem& root = *window.window().contentItem();
    int madeAtFirstFrame = -1;
    QObject::connect(&window, &Desktop::MainWindow::opened, &window,
        [&] { madeAtFirstFrame = itemsNamed(root, QStringLiteral("CreateBranchOverlay")); });
    showUntilDrawn(window);
    EXPECT_EQ(madeAtFirstFrame, 0);
    EXPECT_EQ(itemsNamed(root, QStringLiteral("GitSetupOverlay")), 1);
    for (const QString& name : Desktop::WindowParts::overlayNames()) {
        EXPECT_EQ(itemsNamed(root, name), 1) << name.toStdString();
        const QQuickItem* overlay = window.find(name);
        ASSERT_NE(overlay, nullptr) << name.toStdString();
        const QRectF place = overlay->mapRectToItem(&root, QRectF(0, 0, overlay->width(), overlay->height()));
        const QQuickItem* titleBar = window.find(QStringLiteral("TitleBar"));
        ASSERT_NE(titleBar, nullptr);
        EXPECT_EQ(place, QRectF(0, titleBar->height(), root.width(), root.height() - titleBar->height()))
            << name.toStdString();
    }
}

} // namespace
} // namespace Orvo::Tests

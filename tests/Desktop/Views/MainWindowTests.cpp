#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/MainWindow.h"
#include "Desktop/Views/ViewRig.h"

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

} // namespace
} // namespace Orvo::Tests

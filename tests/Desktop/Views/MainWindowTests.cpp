#include "Desktop/Themes/Theme.h"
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

} // namespace
} // namespace Orvo::Tests

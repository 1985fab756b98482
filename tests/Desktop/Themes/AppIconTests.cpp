#include "Desktop/Themes/AppIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace Orvo::Tests {
namespace {

using Desktop::AppIcon;

TEST(AppIcon, HoldsAnImageDrawnForEverySize)
{
    const QIcon icon = AppIcon::load();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> available = icon.availableSizes();
    EXPECT_EQ(available.size(), static_cast<qsizetype>(AppIcon::sizes.size()));
    for (const int size : AppIcon::sizes) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(available.contains(QSize(size, size)));
        // The image drawn for the size, not another one scaled. Both sides are compared premultiplied, the form the
        // icon's pixmap holds: premultiplying rounds the same on every processor, taking it back out (to the file's
        // straight alpha) does not.
        const QImage file(AppIcon::path(size));
        ASSERT_FALSE(file.isNull());
        EXPECT_EQ(file.size(), QSize(size, size));
        const QImage drawn = file.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage shown
            = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown, drawn);
    }
}

TEST(AppIcon, IsARoundedAccentSquareWithAWhiteGlyph)
{
    const QImage image(AppIcon::path(256));
    ASSERT_FALSE(image.isNull());
    // Rounded: the very corner is clear; inside, the ground is the warm accent.
    EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0);
    const QColor ground = image.pixelColor(128, 24);
    EXPECT_EQ(ground.alpha(), 255);
    EXPECT_GT(ground.red(), ground.green());
    EXPECT_GT(ground.green(), ground.blue());
    // The branch's trunk runs down the left of the middle.
    EXPECT_EQ(image.pixelColor(92, 128), QColor(Qt::white));
}

} // namespace
} // namespace Orvo::Tests

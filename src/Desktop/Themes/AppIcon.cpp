/*
 * Fills one icon by turning each listed size into its resource path, so 16 gives
 * :/Orvo/Assets/orvo-16.png.
 */
#include "Desktop/Themes/AppIcon.h"

#include <QSize>

namespace Orvo::Desktop {

QString AppIcon::path(int size)
{
    return QStringLiteral(":/Orvo/Assets/orvo-%1.png").arg(size);
}

QIcon AppIcon::load()
{
    QIcon icon;
    for (const int size : sizes)
        icon.addFile(path(size), QSize(size, size));
    return icon;
}

} // namespace Orvo::Desktop

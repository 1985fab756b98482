#pragma once

#include <QIcon>
#include <QString>

#include <array>

namespace Orvo::Desktop {

// The application's icon, drawn at every size the desktop asks for and kept in the resources: the window icon of
// every window (the desktop picks the size it shows). The same images are installed as the icon theme's "orvo".
class AppIcon {
public:
    // The sizes drawn, in pixels (each image is square).
    static constexpr std::array<int, 7> sizes { 16, 24, 32, 48, 64, 128, 256 };

    // The resource path of the image drawn at a size.
    static QString path(int size);

    // One icon holding every size. Needs the GUI application.
    static QIcon load();
};

} // namespace Orvo::Desktop

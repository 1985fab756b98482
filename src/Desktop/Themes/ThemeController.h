#pragma once

#include "Desktop/Themes/AppThemes.h"

#include <QMetaObject>

namespace Orvo::Application {
class LayoutPreferences;
}

namespace Orvo::Infrastructure {
class LayoutStore;
}

namespace Orvo::Desktop {

class Theme;

// Turns the stored theme choice into the variant the theme shows: once at start from the layout file, then whenever
// the user changes it. UI thread only.
class ThemeController {
public:
    // The variant of a stored ThemeChoice index: 1 Light, 2 DarkEspresso, 3 Dark, 4 DarkObsidian, 5 DarkVantablack;
    // 0 and every other value Default.
    static AppThemes::Variant variantFor(int index) noexcept;

    // Reads the layout file now (the caller waits: it is one small file, read before the window shows) and shows its
    // theme. Without a store (no settings folder), or when the file cannot be read or is refused, the theme is left
    // as it is.
    static void showSaved(Theme& theme, Infrastructure::LayoutStore* store) noexcept;

    // Shows the preferences' theme whenever their theme index changes, for as long as both live; their other changes
    // leave the theme alone.
    static QMetaObject::Connection follow(Theme& theme, Application::LayoutPreferences& preferences);
};

} // namespace Orvo::Desktop

/*
 * Maps a stored theme index to a theme variant and applies it in two ways. showSaved() reads the
 * layout store once, while follow() reacts to later index changes; both go through variantFor(),
 * so a saved index and a changed one give the same result.
 */
#include "Desktop/Themes/ThemeController.h"

#include "Application/Live/LayoutPreferences.h"
#include "Desktop/Themes/Theme.h"
#include "Domain/Presentation/SavedLayout.h"
#include "Infrastructure/Settings/SettingsStores.h"

namespace Orvo::Desktop {

AppThemes::Variant ThemeController::variantFor(int index) noexcept
{
    using Domain::ThemeChoice;
    switch (index) {
    case static_cast<int>(ThemeChoice::Light): return AppThemes::Light;
    case static_cast<int>(ThemeChoice::DarkEspresso): return AppThemes::DarkEspresso;
    case static_cast<int>(ThemeChoice::DarkGraphite): return AppThemes::Dark;
    case static_cast<int>(ThemeChoice::DarkObsidian): return AppThemes::DarkObsidian;
    case static_cast<int>(ThemeChoice::DarkVantablack): return AppThemes::DarkVantablack;
    default: return AppThemes::Default;
    }
}

void ThemeController::showSaved(Theme& theme, Infrastructure::LayoutStore* store) noexcept
{
    if (store == nullptr)
        return;
    // This function is noexcept, so an exception that escaped from the load would end the process.
    try {
        const Domain::SavedLayout saved = store->load({});
        theme.setVariant(variantFor(saved.theme));
    } catch (...) {
        // The preferences load the layout again on their own and say what went wrong; the theme stays as it is.
    }
}

QMetaObject::Connection ThemeController::follow(Theme& theme, Application::LayoutPreferences& preferences)
{
    // The theme is the context object: Qt drops the connection when either side is destroyed, so
    // the captured references are not used afterwards. Connecting applies nothing by itself.
    return QObject::connect(&preferences, &Application::LayoutPreferences::themeIndexChanged, &theme,
        [&theme, &preferences] { theme.setVariant(variantFor(preferences.themeIndex())); });
}

} // namespace Orvo::Desktop

#include "Desktop/Themes/Theme.h"

#include "Desktop/Themes/DesktopScheme.h"

#include <QDBusConnection>
#include <QQmlEngine>

namespace Orvo::Desktop {

namespace {

QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// Light and Dark carry the toolkit palettes' accents; our dark variants keep Dark's accent and change the ground.
const Theme::Colors lightColors {
    .surface = rgb(0xFBFAF9),
    .chrome = rgb(0xF1EFED),
    .divider = rgb(0xDCD8D4),
    .muted = rgb(0x67615C),
    .text = rgb(0x1C1A18),
    .accent = rgb(0xAB5839),
    .warningText = rgb(0x8F5300),
    .diffAdded = rgb(0x2E7D32),
    .diffRemoved = rgb(0xC62828),
    .field = rgb(0xFFFFFF),
    .onAccent = rgb(0xFFFFFF),
};

const Theme::Colors darkColors {
    .surface = rgb(0x1F1F1F),
    .chrome = rgb(0x282828),
    .divider = rgb(0x3C3C3C),
    .muted = rgb(0x9E9E9E),
    .text = rgb(0xEDEDED),
    .accent = rgb(0xE07A3F),
    .warningText = rgb(0xF0B450),
    .diffAdded = rgb(0x62BE66),
    .diffRemoved = rgb(0xE57373),
    .field = rgb(0x2B2B2B),
    .onAccent = rgb(0x141414),
};

// Warm brown-black.
const Theme::Colors espressoColors {
    .surface = rgb(0x1D1714),
    .chrome = rgb(0x271F1B),
    .divider = rgb(0x3E332C),
    .muted = rgb(0xA69687),
    .text = rgb(0xF0E7DF),
    .accent = darkColors.accent,
    .warningText = darkColors.warningText,
    .diffAdded = darkColors.diffAdded,
    .diffRemoved = darkColors.diffRemoved,
    .field = rgb(0x2A211C),
    .onAccent = darkColors.onAccent,
};

// Blue-black.
const Theme::Colors obsidianColors {
    .surface = rgb(0x11141B),
    .chrome = rgb(0x181C25),
    .divider = rgb(0x2B3140),
    .muted = rgb(0x8E97A9),
    .text = rgb(0xE5E9F1),
    .accent = darkColors.accent,
    .warningText = darkColors.warningText,
    .diffAdded = darkColors.diffAdded,
    .diffRemoved = darkColors.diffRemoved,
    .field = rgb(0x1A1F29),
    .onAccent = darkColors.onAccent,
};

// Pure black.
const Theme::Colors vantablackColors {
    .surface = rgb(0x000000),
    .chrome = rgb(0x0B0B0B),
    .divider = rgb(0x262626),
    .muted = rgb(0x8C8C8C),
    .text = rgb(0xF2F2F2),
    .accent = darkColors.accent,
    .warningText = darkColors.warningText,
    .diffAdded = darkColors.diffAdded,
    .diffRemoved = darkColors.diffRemoved,
    .field = rgb(0x121212),
    .onAccent = darkColors.onAccent,
};

} // namespace

Theme& Theme::current()
{
    static Theme* theme = [] {
        // Kept for the whole process, like the QML engines that share it.
        auto* desktop = new DesktopScheme(QDBusConnection::sessionBus()); // NOLINT(cppcoreguidelines-owning-memory)
        auto* made = new Theme(*desktop); // NOLINT(cppcoreguidelines-owning-memory)
        desktop->setParent(made);
        return made;
    }();
    return *theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = &current();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

Theme::Theme(DesktopScheme& desktop, QObject* parent)
    : QObject(parent)
    , desktop_(desktop)
{
    connect(&desktop, &DesktopScheme::changed, this, [this] {
        if (variant_ == AppThemes::Default)
            emit colorsChanged();
    });
}

const Theme::Colors& Theme::colorsOf(AppThemes::Variant shown)
{
    switch (shown) {
    case AppThemes::Dark: return darkColors;
    case AppThemes::DarkEspresso: return espressoColors;
    case AppThemes::DarkObsidian: return obsidianColors;
    case AppThemes::DarkVantablack: return vantablackColors;
    case AppThemes::Default:
    case AppThemes::Light: break;
    }
    return lightColors;
}

void Theme::setVariant(AppThemes::Variant variant)
{
    if (variant == variant_)
        return;
    const AppThemes::Variant shownBefore = actualVariant();
    variant_ = variant;
    emit variantChanged();
    if (actualVariant() != shownBefore)
        emit colorsChanged();
}

AppThemes::Variant Theme::actualVariant() const
{
    if (variant_ != AppThemes::Default)
        return variant_;
    return desktop_.prefersDark() ? AppThemes::Dark : AppThemes::Light;
}

bool Theme::isDark() const
{
    return AppThemes::isDark(actualVariant());
}

QPalette Theme::palette() const
{
    const Colors& shown = colors();
    const bool dark = isDark();
    QPalette palette;
    const auto all
        = [&palette](QPalette::ColorRole role, const QColor& color) { palette.setColor(QPalette::All, role, color); };
    all(QPalette::Window, shown.surface);
    all(QPalette::WindowText, shown.text);
    all(QPalette::Base, shown.field);
    all(QPalette::AlternateBase, shown.chrome);
    all(QPalette::Text, shown.text);
    all(QPalette::PlaceholderText, shown.muted);
    all(QPalette::Button, shown.chrome);
    all(QPalette::ButtonText, shown.text);
    all(QPalette::BrightText, dark ? QColor(Qt::white) : QColor(Qt::black));
    all(QPalette::Highlight, shown.accent);
    all(QPalette::HighlightedText, shown.onAccent);
    all(QPalette::Link, shown.accent);
    all(QPalette::LinkVisited, shown.accent);
    all(QPalette::ToolTipBase, shown.chrome);
    all(QPalette::ToolTipText, shown.text);
    all(QPalette::Light, dark ? shown.divider.lighter(130) : shown.field);
    all(QPalette::Midlight, dark ? shown.divider.lighter(115) : shown.chrome);
    all(QPalette::Mid, shown.divider);
    all(QPalette::Dark, dark ? shown.surface.darker(130) : shown.divider.darker(115));
    all(QPalette::Shadow, QColor(Qt::black));
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, shown.muted);
    return palette;
}

} // namespace Orvo::Desktop

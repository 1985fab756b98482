/*
 * Copies the current theme's QPalette into the Qt Quick palette of the object it is attached to.
 * Setting follows to true connects to the theme's colour signal and runs apply(), which looks up
 * the target's three colour groups by property name and has fill() write each role into them.
 */
#include "Desktop/Themes/ThemePalette.h"

#include "Desktop/Themes/Theme.h"

#include <QColor>
#include <QPalette>
#include <QVariant>

namespace Orvo::Desktop {

namespace {

// The palette's colour roles by the names Qt Quick's palette gives them.
const struct {
    const char* name;
    QPalette::ColorRole role;
} paletteRoles[] = {
    { "window", QPalette::Window },
    { "windowText", QPalette::WindowText },
    { "base", QPalette::Base },
    { "alternateBase", QPalette::AlternateBase },
    { "text", QPalette::Text },
    { "placeholderText", QPalette::PlaceholderText },
    { "button", QPalette::Button },
    { "buttonText", QPalette::ButtonText },
    { "brightText", QPalette::BrightText },
    { "highlight", QPalette::Highlight },
    { "highlightedText", QPalette::HighlightedText },
    { "link", QPalette::Link },
    { "linkVisited", QPalette::LinkVisited },
    { "toolTipBase", QPalette::ToolTipBase },
    { "toolTipText", QPalette::ToolTipText },
    { "light", QPalette::Light },
    { "midlight", QPalette::Midlight },
    { "mid", QPalette::Mid },
    { "dark", QPalette::Dark },
    { "shadow", QPalette::Shadow },
};

// Fills one of Qt Quick's colour groups (a palette's "active", "inactive" or "disabled").
void fill(QObject& group, const QPalette& palette, QPalette::ColorGroup from)
{
    // Writes go through the property system by name, so each name in the table must match a
    // property of the group exactly.
    for (const auto& entry : paletteRoles)
        group.setProperty(entry.name, palette.color(from, entry.role));
}

} // namespace

// The target is the parent, so this object is deleted with it, and it is also held in a QPointer,
// which reads null once the target is gone.
ThemePalette::ThemePalette(QObject* target)
    : QObject(target)
    , target_(target)
{
}

ThemePalette* ThemePalette::qmlAttachedProperties(QObject* target)
{
    return new ThemePalette(target); // NOLINT(cppcoreguidelines-owning-memory): the target owns it
}

void ThemePalette::setFollows(bool follows)
{
    // Passing this check only once keeps a repeated true from adding a second connection, which
    // would run apply() twice per change.
    if (!follows || follows_)
        return;
    follows_ = true;
    connect(&Theme::current(), &Theme::colorsChanged, this, &ThemePalette::apply);
    // The signal reports only later changes, so the present colours are filled in here.
    apply();
    emit followsChanged();
}

void ThemePalette::apply()
{
    if (target_ == nullptr)
        return;
    // Qt Quick's palette object of the window or item, made on first reading.
    auto* palette = target_->property("palette").value<QObject*>();
    // A target without a palette property gives an invalid QVariant, which converts to null and
    // ends here.
    if (palette == nullptr)
        return;
    const QPalette shown = Theme::current().palette();
    const struct {
        const char* name;
        QPalette::ColorGroup group;
    } groups[]
        = { { "active", QPalette::Active }, { "inactive", QPalette::Inactive }, { "disabled", QPalette::Disabled } };
    for (const auto& entry : groups)
        if (auto* colors = palette->property(entry.name).value<QObject*>())
            fill(*colors, shown, entry.group);
}

} // namespace Orvo::Desktop

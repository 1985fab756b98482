#include "Desktop/Themes/Theme.h"

#include <QQmlEngine>

namespace Orvo::Desktop {

Theme& Theme::current()
{
    static Theme* theme = new Theme();
    return *theme;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*)
{
    Theme* theme = &current();
    QQmlEngine::setObjectOwnership(theme, QQmlEngine::CppOwnership);
    return theme;
}

void Theme::setVariant(int variant)
{
    if (variant == variant_)
        return;
    variant_ = variant;
    emit variantChanged();
}

bool Theme::isDark() const
{
    return variant_ != 0 && variant_ != 1;
}

QColor Theme::surface() const
{
    return isDark() ? QColor(0x1f, 0x1f, 0x1f) : QColor(0xfa, 0xfa, 0xfa);
}
QColor Theme::chrome() const
{
    return isDark() ? QColor(0x26, 0x26, 0x26) : QColor(0xf0, 0xf0, 0xf0);
}
QColor Theme::divider() const
{
    return isDark() ? QColor(0x3a, 0x3a, 0x3a) : QColor(0xdd, 0xdd, 0xdd);
}
QColor Theme::muted() const
{
    return isDark() ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x6a, 0x6a, 0x6a);
}
QColor Theme::text() const
{
    return isDark() ? QColor(0xee, 0xee, 0xee) : QColor(0x1a, 0x1a, 0x1a);
}
QColor Theme::accent() const
{
    return isDark() ? QColor(0xe0, 0x7a, 0x3f) : QColor(0xab, 0x58, 0x39);
}
QColor Theme::warningText() const
{
    return isDark() ? QColor(0xf0, 0xb4, 0x50) : QColor(0xa0, 0x60, 0x00);
}
QColor Theme::diffAdded() const
{
    return isDark() ? QColor(0x4c, 0xaf, 0x50) : QColor(0x2e, 0x7d, 0x32);
}
QColor Theme::diffRemoved() const
{
    return isDark() ? QColor(0xe5, 0x73, 0x73) : QColor(0xc6, 0x28, 0x28);
}

} // namespace Orvo::Desktop

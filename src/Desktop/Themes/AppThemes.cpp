/*
 * Maps our three variants to Dark and every other variant to itself, so isDark needs only one step
 * of inheritance.
 */
#include "Desktop/Themes/AppThemes.h"

namespace Orvo::Desktop::AppThemes {

Variant inherits(Variant variant) noexcept
{
    switch (variant) {
    case DarkEspresso:
    case DarkObsidian:
    case DarkVantablack: return Dark;
    case Default:
    case Light:
    case Dark: break;
    }
    return variant;
}

bool isDark(Variant variant) noexcept
{
    return variant == Dark || inherits(variant) == Dark;
}

} // namespace Orvo::Desktop::AppThemes

/*
 * Keeps the application's colours as constant tables and hands them out by reference. Five tables
 * hold the colours that differ by theme variant, and a sixth holds those that are the same in all
 * of them. A caller asks of() for the table of the shown variant and shared() for the rest;
 * neither function copies or changes anything, so a theme switch is just another call to of().
 */
#include "Desktop/Themes/Palette.h"

namespace Orvo::Desktop::Palette {

namespace {

// Reads the number as 0xAARRGGBB, with the opacity in the top byte: 0x66000000 is black at 102 /
// 255, or 40 percent.
QColor argb(QRgb value)
{
    // The QColor constructor taking a QRgb ignores the alpha byte and yields an opaque colour,
    // which would turn the translucent tints below into solid fills.
    return QColor::fromRgba(value);
}

// Also the table for Default. Designated initialisers must follow the order in which the struct
// declares its fields, so a new colour goes at the same place in all five tables.
const VariantColors lightPalette {
    .chromeBrush = argb(0xFFF1EFEC),
    .surfaceBrush = argb(0xFFFCFBF9),
    .dialogBrush = argb(0xFFFCFBF9),
    .menuBrush = argb(0xFFFCFBF9),
    .dividerBrush = argb(0xFFDDD8D1),
    .textBrush = argb(0xFF2D2925),
    .mutedBrush = argb(0xFF696259),
    .accentBrush = argb(0xFF984E33),
    .accentStrongBrush = argb(0xFF984E33),
    .hoverBrush = argb(0xFFE9E4DE),
    .selectedBrush = argb(0xFFEADDD2),
    .controlBrush = argb(0xFFFAF8F5),
    .diffAddedBrush = argb(0xFF24713D),
    .diffRemovedBrush = argb(0xFFA94040),
    .warningTextBrush = argb(0xFF7B5E27),
    .mineBrush = argb(0xFF2163AE),
    .theirsBrush = argb(0xFF2D6E50),
    .settingsSurface = argb(0xFFFAF9F7),
    .settingsCard = argb(0xFFF0EEEB),
    .settingsLine = argb(0xFFD6D1CB),
    .settingsSelected = argb(0xFFE4E1DC),
    .settingsHover = argb(0xFFEAE7E3),
};

// The four dark tables repeat the same accentStrongBrush, diffAddedBrush and diffRemovedBrush, so
// changing one of these for dark themes takes four edits.
const VariantColors espressoPalette {
    .chromeBrush = argb(0xFF272421),
    .surfaceBrush = argb(0xFF201E1C),
    .dialogBrush = argb(0xFF201E1C),
    .menuBrush = argb(0xFF272421),
    .dividerBrush = argb(0xFF403A34),
    .textBrush = argb(0xFFEAE5DE),
    .mutedBrush = argb(0xFFA79F95),
    .accentBrush = argb(0xFFE88B5E),
    .accentStrongBrush = argb(0xFFE07A3F),
    .hoverBrush = argb(0xFF35302B),
    .selectedBrush = argb(0xFF44342C),
    .controlBrush = argb(0xFF2D2925),
    .diffAddedBrush = argb(0xFF8DD6A6),
    .diffRemovedBrush = argb(0xFFE99797),
    .warningTextBrush = argb(0xFFC59945),
    .mineBrush = argb(0xFF6CA3E3),
    .theirsBrush = argb(0xFF4AB483),
    .settingsSurface = argb(0xFF272421),
    .settingsCard = argb(0xFF272421),
    .settingsLine = argb(0xFF4C4741),
    .settingsSelected = argb(0xFF201E1C),
    .settingsHover = argb(0xFF242220),
};

// Here settingsCard is lighter than settingsSurface, so a card shows by its fill alone.
const VariantColors darkPalette {
    .chromeBrush = argb(0xFF1B2027),
    .surfaceBrush = argb(0xFF14171C),
    .dialogBrush = argb(0xFF1E242C),
    .menuBrush = argb(0xFF1B2027),
    .dividerBrush = argb(0xFF35404D),
    .textBrush = argb(0xFFE6EAF0),
    .mutedBrush = argb(0xFFA3ADBA),
    .accentBrush = argb(0xFFE38D5D),
    .accentStrongBrush = argb(0xFFE07A3F),
    .hoverBrush = argb(0xFF2C3540),
    .selectedBrush = argb(0xFF443630),
    .controlBrush = argb(0xFF252D37),
    .diffAddedBrush = argb(0xFF8DD6A6),
    .diffRemovedBrush = argb(0xFFE99797),
    .warningTextBrush = argb(0xFFC9A053),
    .mineBrush = argb(0xFF76AAE5),
    .theirsBrush = argb(0xFF54B98A),
    .settingsSurface = argb(0xFF1E242C),
    .settingsCard = argb(0xFF252D37),
    .settingsLine = argb(0xFF35404D),
    .settingsSelected = argb(0xFF171C22),
    .settingsHover = argb(0xFF222932),
};

// Card and settings surface are the same colour, so only settingsLine can mark a card's edge.
const VariantColors obsidianPalette {
    .chromeBrush = argb(0xFF0E0E10),
    .surfaceBrush = argb(0xFF0C0C0E),
    .dialogBrush = argb(0xFF121214),
    .menuBrush = argb(0xFF0E0E10),
    .dividerBrush = argb(0xFF232326),
    .textBrush = argb(0xFFE6E6E8),
    .mutedBrush = argb(0xFF919196),
    .accentBrush = argb(0xFFE38D5D),
    .accentStrongBrush = argb(0xFFE07A3F),
    .hoverBrush = argb(0xFF1B1B1E),
    .selectedBrush = argb(0xFF36281F),
    .controlBrush = argb(0xFF17171A),
    .diffAddedBrush = argb(0xFF8DD6A6),
    .diffRemovedBrush = argb(0xFFE99797),
    .warningTextBrush = argb(0xFFB98D3A),
    .mineBrush = argb(0xFF5495DE),
    .theirsBrush = argb(0xFF43A477),
    .settingsSurface = argb(0xFF0E0E10),
    .settingsCard = argb(0xFF0E0E10),
    .settingsLine = argb(0xFF232326),
    .settingsSelected = argb(0xFF0C0C0E),
    .settingsHover = argb(0xFF151517),
};

// Chrome, surface, menu and control are all pure black; dividerBrush has to separate them.
const VariantColors vantablackPalette {
    .chromeBrush = argb(0xFF000000),
    .surfaceBrush = argb(0xFF000000),
    .dialogBrush = argb(0xFF0A0A0A),
    .menuBrush = argb(0xFF000000),
    .dividerBrush = argb(0xFF1E1E1E),
    .textBrush = argb(0xFFE6E6E6),
    .mutedBrush = argb(0xFF8A8A8A),
    .accentBrush = argb(0xFFE38D5D),
    .accentStrongBrush = argb(0xFFE07A3F),
    .hoverBrush = argb(0xFF121212),
    .selectedBrush = argb(0xFF181818),
    .controlBrush = argb(0xFF000000),
    .diffAddedBrush = argb(0xFF8DD6A6),
    .diffRemovedBrush = argb(0xFFE99797),
    .warningTextBrush = argb(0xFFB98D3A),
    .mineBrush = argb(0xFF438ADB),
    .theirsBrush = argb(0xFF43A477),
    .settingsSurface = argb(0xFF000000),
    .settingsCard = argb(0xFF000000),
    .settingsLine = argb(0xFF1E1E1E),
    .settingsSelected = argb(0xFF000000),
    .settingsHover = argb(0xFF0E0E0E),
};

// Low alpha lets one tint serve light and dark, as the background shows through. The green of
// okTintBrush, 164 at 32 / 255, gives about 21 over black and about 240 over the light surface's
// 251.
const SharedColors sharedPalette {
    .scrimBrush = argb(0x66000000),
    .dangerTintBrush = argb(0x20D65050),
    .noticeTintBrush = argb(0x20438ADB),
    .warningTintBrush = argb(0x20D6A044),
    .accentTintBrush = argb(0x20AB5839),
    .okTintBrush = argb(0x2043A477),
    .diffAddedTintBrush = argb(0x2443A477),
    .diffRemovedTintBrush = argb(0x24DB6464),
    .previewAddedBrush = argb(0xFF43A477),
    .gitLabBrush = argb(0xFFE24329),
    .gitLabLogoBrush = argb(0xFFFC6D26),
    .captionCloseBrush = argb(0xFFE81123),
    .captionClosePressedBrush = argb(0xFFF1707A),
};

} // namespace

// The reference points to a table that lives until the program exits, so it may be kept, but it
// stays with its variant and must be fetched again after a switch.
const VariantColors& of(AppThemes::Variant shown) noexcept
{
    switch (shown) {
    case AppThemes::DarkEspresso: return espressoPalette;
    case AppThemes::Dark: return darkPalette;
    case AppThemes::DarkObsidian: return obsidianPalette;
    case AppThemes::DarkVantablack: return vantablackPalette;
    // Both leave the switch for the light table, as would a value outside the enum. Without a
    // default label, compilers can warn when a new variant has no case.
    case AppThemes::Default:
    case AppThemes::Light: break;
    }
    return lightPalette;
}

const SharedColors& shared() noexcept
{
    return sharedPalette;
}

} // namespace Orvo::Desktop::Palette

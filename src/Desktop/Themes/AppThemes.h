#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace Orvo::Desktop {

// The theme variants the application can show: the toolkit's three (Default follows the desktop's light or dark
// setting) and three dark variants of our own, each of which takes what it does not define from Dark.
namespace AppThemes {
Q_NAMESPACE
QML_ELEMENT

enum Variant {
    Default = 0,
    Light = 1,
    Dark = 2,
    DarkEspresso = 3,
    DarkObsidian = 4,
    DarkVantablack = 5,
};
Q_ENUM_NS(Variant)

// Every variant, the toolkit's first, then ours in the order they were made.
inline constexpr std::array<Variant, 6> all { Default, Light, Dark, DarkEspresso, DarkObsidian, DarkVantablack };

// True for Dark and for the variants that inherit from it; false for Light and for Default, which is neither light
// nor dark by itself, whatever the desktop prefers.
bool isDark(Variant variant) noexcept;

// The variant a variant takes what it does not define from: Dark for ours, none (the variant itself) otherwise.
Variant inherits(Variant variant) noexcept;

} // namespace AppThemes

} // namespace Orvo::Desktop

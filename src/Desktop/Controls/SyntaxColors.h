#pragma once

#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QColor>
#include <QString>

#include <array>

namespace Orvo::Desktop {

// The two fixed palettes of syntax colours, one opaque colour per kind of token, indexed by the kind's value.
class SyntaxColors {
public:
    using Palette = std::array<QColor, 8>;

    static const Palette& dark();
    static const Palette& light();
    static const Palette& of(bool dark) { return dark ? SyntaxColors::dark() : SyntaxColors::light(); }
    static QColor of(bool dark, Domain::SyntaxKind kind) { return of(dark)[static_cast<size_t>(kind)]; }

    // The colours of eight colour texts ("#RRGGBB"), in the same order.
    static Palette brushesFor(const std::array<QString, 8>& texts);
};

} // namespace Orvo::Desktop

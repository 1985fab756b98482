/*
 * Builds two fixed colour tables from colour texts and hands out references to them. Each table is
 * made on the first call that asks for it and then lives until the program ends, so callers may
 * hold the reference.
 */
#include "Desktop/Controls/SyntaxColors.h"

namespace Orvo::Desktop {

SyntaxColors::Palette SyntaxColors::brushesFor(const std::array<QString, 8>& texts)
{
    Palette palette;
    for (size_t kind = 0; kind < texts.size(); ++kind) {
        QColor colour = QColor::fromString(texts[kind]);
        // Forces full opacity, whatever alpha the parsed text carried.
        colour.setAlphaF(1.0);
        palette[kind] = colour;
    }
    return palette;
}

const SyntaxColors::Palette& SyntaxColors::dark()
{
    // Position is meaning: a token kind's numeric value picks the entry, so reordering either the
    // texts or the kinds recolours tokens.
    static const Palette palette = brushesFor({ QStringLiteral("#6C95EB"), QStringLiteral("#C9A26D"),
        QStringLiteral("#85C46C"), QStringLiteral("#ED94C0"), QStringLiteral("#C191FF"), QStringLiteral("#39CC9B"),
        QStringLiteral("#66C3CC"), QStringLiteral("#E8BF6A") });
    return palette;
}

const SyntaxColors::Palette& SyntaxColors::light()
{
    static const Palette palette = brushesFor({ QStringLiteral("#0033B3"), QStringLiteral("#067D17"),
        QStringLiteral("#8C8C8C"), QStringLiteral("#1750EB"), QStringLiteral("#7B2FBE"), QStringLiteral("#00627A"),
        QStringLiteral("#871094"), QStringLiteral("#9E6A03") });
    return palette;
}

} // namespace Orvo::Desktop

/*
 * Recognises characters that mislead a reader and writes them as visible escapes, leaving the rest
 * of the text unchanged.
 */
#include "Domain/Paths/HiddenMarks.h"

#include <algorithm>

namespace Orvo::Domain {

bool isHiddenMark(char16_t c) noexcept
{
    return c == 0x061C || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || c == 0x2060
        || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

void appendEscape(QString& out, char16_t c)
{
    // Padding keeps the escape at four digits: 0x61C gives "61c", then "61C", then "061C".
    out += QLatin1String("\\u") + QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QString revealHiddenMarks(const QString& text)
{
    // Most texts hold none: they are handed back shared, not copied.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isHiddenMark(c.unicode()); }))
        return text;
    QString out;
    // An escape is five characters longer than its mark, so the spare 8 cover one mark.
    out.reserve(text.size() + 8);
    for (const QChar qc : text) {
        if (isHiddenMark(qc.unicode()))
            appendEscape(out, qc.unicode());
        else
            out += qc;
    }
    return out;
}

} // namespace Orvo::Domain

/*
 * Checks single-line names; the overloads for QString and optional text end in the QStringView
 * one.
 */
#include "Domain/Naming/PlainNames.h"

#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain::PlainNames {

bool isValid(QStringView text, qsizetype maximumLength) noexcept
{
    // Trimming serves only the blank test: surrounding spaces are accepted and count towards the
    // length.
    if (text.trimmed().isEmpty() || text.size() > maximumLength)
        return false;
    for (const QChar c : text) {
        if (RefNames::isControl(c.unicode()))
            return false;
    }
    return true;
}

bool isValid(const QString& text, qsizetype maximumLength) noexcept
{
    return isValid(QStringView(text), maximumLength);
}

bool isValid(const std::optional<QString>& text, qsizetype maximumLength) noexcept
{
    return text.has_value() && isValid(QStringView(*text), maximumLength);
}

} // namespace Orvo::Domain::PlainNames

/*
 * Copies, prints and hashes single patch lines; withoutTerminator returns a changed copy and
 * leaves the line itself alone.
 */
#include "Domain/Diff/PatchLine.h"

#include <QHash>

namespace Orvo::Domain {

namespace {

QString numberText(std::optional<int> number)
{
    return number ? QString::number(*number) : QStringLiteral("null");
}

QString lineFlagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

PatchLine PatchLine::withoutTerminator() const
{
    PatchLine copy = *this;
    // A line "+a" with the flag set becomes "+a" followed by the CR. The flag is then cleared, or
    // the CR would count both in the text and beside it.
    if (hasCarriageReturn)
        copy.text += u'\r';
    copy.hasCarriageReturn = false;
    copy.noNewline = true;
    return copy;
}

QString PatchLine::toString() const
{
    return QStringLiteral("PatchLine { Kind = %1, Text = %2, OldNumber = %3, NewNumber = %4, HasCarriageReturn = %5, "
                          "NoNewline = %6 }")
        .arg(QString(kind), text, numberText(oldNumber), numberText(newNumber), lineFlagText(hasCarriageReturn),
            lineFlagText(noNewline));
}

size_t qHash(const PatchLine& line, size_t seed) noexcept
{
    // has_value is hashed beside the number, so an absent number and a 0 give different input.
    return qHashMulti(seed, line.kind, line.text, line.oldNumber.has_value(), line.oldNumber.value_or(0),
        line.newNumber.has_value(), line.newNumber.value_or(0), line.hasCarriageReturn, line.noNewline);
}

} // namespace Orvo::Domain

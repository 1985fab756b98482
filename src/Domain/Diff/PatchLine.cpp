#include "Domain/Diff/PatchLine.h"

namespace Orvo::Domain {

namespace {

QString numberText(std::optional<int> number)
{
    return number ? QString::number(*number) : QStringLiteral("null");
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

PatchLine PatchLine::withoutTerminator() const
{
    PatchLine copy = *this;
    if (hasCarriageReturn_)
        copy.text_ += u'\r';
    copy.hasCarriageReturn_ = false;
    copy.noNewline_ = true;
    return copy;
}

PatchLine PatchLine::withKind(QChar kind) const
{
    PatchLine copy = *this;
    copy.kind_ = kind;
    return copy;
}

PatchLine PatchLine::withText(QString text) const
{
    PatchLine copy = *this;
    copy.text_ = std::move(text);
    return copy;
}

PatchLine PatchLine::withOldNumber(std::optional<int> number) const
{
    PatchLine copy = *this;
    copy.oldNumber_ = number;
    return copy;
}

PatchLine PatchLine::withNewNumber(std::optional<int> number) const
{
    PatchLine copy = *this;
    copy.newNumber_ = number;
    return copy;
}

PatchLine PatchLine::withHasCarriageReturn(bool value) const
{
    PatchLine copy = *this;
    copy.hasCarriageReturn_ = value;
    return copy;
}

PatchLine PatchLine::withNoNewline(bool value) const
{
    PatchLine copy = *this;
    copy.noNewline_ = value;
    return copy;
}

QString PatchLine::toString() const
{
    return QStringLiteral("PatchLine { Kind = %1, Text = %2, OldNumber = %3, NewNumber = %4, HasCarriageReturn = %5, "
                          "NoNewline = %6 }")
        .arg(QString(kind_), text_, numberText(oldNumber_), numberText(newNumber_), flagText(hasCarriageReturn_),
            flagText(noNewline_));
}

} // namespace Orvo::Domain

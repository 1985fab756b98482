#include "Domain/Diff/LfsPointer.h"

#include "Domain/Common/RecordText.h"

#include <limits>

namespace Orvo::Domain {

namespace {

const QString versionLine = QStringLiteral("version https://git-lfs.github.com/spec/v1");
const QString oidPrefix = QStringLiteral("oid sha256:");
const QString sizePrefix = QStringLiteral("size ");
constexpr qsizetype oidDigits = 64;

bool isLowerHex(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

std::optional<qint64> digitsOnly(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const qint64 digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<LfsPointer> LfsPointer::parse(const QStringList& lines)
{
    if (lines.size() < 3 || lines.first() != versionLine)
        return std::nullopt;
    for (qsizetype at = 1; at < lines.size() - 2; ++at) {
        if (lines[at].size() <= 3 || !lines[at].startsWith(QLatin1String("ext-")))
            return std::nullopt;
    }
    const QString& oidLine = lines[lines.size() - 2];
    if (oidLine.size() != oidPrefix.size() + oidDigits || !oidLine.startsWith(oidPrefix))
        return std::nullopt;
    const QString oid = oidLine.sliced(oidPrefix.size());
    for (const QChar c : oid) {
        if (!isLowerHex(c))
            return std::nullopt;
    }
    const QString& sizeLine = lines.last();
    if (!sizeLine.startsWith(sizePrefix))
        return std::nullopt;
    const std::optional<qint64> size = digitsOnly(QStringView(sizeLine).sliced(sizePrefix.size()));
    if (!size)
        return std::nullopt;
    return LfsPointer { .oid = oid, .size = *size, .extended = lines.size() > 3 };
}

std::optional<LfsPointerSides> LfsPointer::sides(const QList<PatchLine>& lines)
{
    QStringList oldSide;
    QStringList newSide;
    for (const PatchLine& line : lines) {
        if (line.isHeader())
            continue;
        const QString text = line.text.isEmpty() ? QString() : line.text.sliced(1);
        if (!line.isAddition())
            oldSide.append(text);
        if (!line.isDeletion())
            newSide.append(text);
    }
    const std::optional<LfsPointer> oldPointer = parse(oldSide);
    const std::optional<LfsPointer> newPointer = parse(newSide);
    if ((!oldSide.isEmpty() && !oldPointer) || (!newSide.isEmpty() && !newPointer))
        return std::nullopt;
    if (!oldPointer && !newPointer)
        return std::nullopt;
    return LfsPointerSides { .oldPointer = oldPointer, .newPointer = newPointer };
}

QString LfsPointer::toString() const
{
    return RecordText(QStringLiteral("LfsPointer"))
        .add("Oid", oid)
        .add("Size", QString::number(size))
        .add("Extended", extended)
        .text();
}

} // namespace Orvo::Domain

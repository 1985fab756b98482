#include "Domain/Diff/LfsPointer.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Diff/PatchLine.h"

#include <QHash>

#include <limits>

namespace Orvo::Domain {

const QString& LfsPointer::versionLine()
{
    // The first line of every LFS pointer file, byte for byte: the address by which the pointer format
    // names its version. Git LFS only takes a file with exactly this line as a pointer.
    static const QString text = QStringLiteral("version https://git-lfs.github.com/spec/v1");
    return text;
}

namespace {

const QString oidPrefix = QStringLiteral("oid sha256:");
const QString sizePrefix = QStringLiteral("size ");
constexpr qsizetype oidDigits = 64;

bool isLowerHex(QChar character)
{
    return (character >= u'0' && character <= u'9') || (character >= u'a' && character <= u'f');
}

std::optional<qint64> plainSize(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar character : digits) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
        const int digit = character.unicode() - u'0';
        if (value > (std::numeric_limits<qint64>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<LfsPointer> LfsPointer::parse(const QStringList& lines)
{
    const qsizetype count = lines.size();
    if (count < 3 || lines.first() != versionLine())
        return std::nullopt;
    for (qsizetype index = 1; index < count - 2; ++index) {
        const QString& line = lines.at(index);
        if (line.size() <= 3 || !line.startsWith(QLatin1String("ext-")))
            return std::nullopt;
    }
    const QString& oidLine = lines.at(count - 2);
    if (oidLine.size() != oidPrefix.size() + oidDigits || !oidLine.startsWith(oidPrefix))
        return std::nullopt;
    const QString oid = oidLine.mid(oidPrefix.size());
    for (const QChar character : oid) {
        if (!isLowerHex(character))
            return std::nullopt;
    }
    const QString& sizeLine = lines.at(count - 1);
    if (!sizeLine.startsWith(sizePrefix))
        return std::nullopt;
    const std::optional<qint64> size = plainSize(QStringView(sizeLine).mid(sizePrefix.size()));
    if (!size)
        return std::nullopt;
    return LfsPointer { .oid = oid, .size = *size, .extended = count > 3 };
}

std::optional<LfsPointerSides> LfsPointer::sides(const QList<PatchLine>& lines)
{
    QStringList oldSide;
    QStringList newSide;
    for (const PatchLine& line : lines) {
        if (line.isHeader())
            continue;
        // A side that does not start with the version line is no pointer, and then the diff has none: the
        // look ends at the first line of such a side rather than copying every line of a long diff.
        const QStringView content = QStringView(line.text).mid(1);
        if (!line.isAddition()) {
            if (oldSide.isEmpty() && content != versionLine())
                return std::nullopt;
            oldSide.append(content.toString());
        }
        if (!line.isDeletion()) {
            if (newSide.isEmpty() && content != versionLine())
                return std::nullopt;
            newSide.append(content.toString());
        }
    }
    const std::optional<LfsPointer> oldPointer = parse(oldSide);
    const std::optional<LfsPointer> newPointer = parse(newSide);
    if ((!oldSide.isEmpty() && !oldPointer) || (!newSide.isEmpty() && !newPointer) || (!oldPointer && !newPointer))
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

size_t qHash(const LfsPointer& pointer, size_t seed) noexcept
{
    return qHashMulti(seed, pointer.oid, pointer.size, pointer.extended);
}

} // namespace Orvo::Domain

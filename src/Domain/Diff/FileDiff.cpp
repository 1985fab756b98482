/*
 * Builds, compares, prints and hashes the diff of one file. Two notions of equality are at work:
 * the defaulted operator== covers every member and qHash follows it, while hasSameContent leaves
 * out isLfsContent. The metadata entries are compared, printed and hashed through
 * FileDiffMetadata's own functions.
 */
#include "Domain/Diff/FileDiff.h"

#include <QHash>

namespace Orvo::Domain {

namespace {

QString kindText(DiffContentKind kind)
{
    switch (kind) {
    case DiffContentKind::Text: return QStringLiteral("Text");
    case DiffContentKind::Binary: return QStringLiteral("Binary");
    case DiffContentKind::Limited: return QStringLiteral("Limited");
    case DiffContentKind::Unavailable: return QStringLiteral("Unavailable");
    }
    // A value outside the enumerators is printed as its number.
    return QString::number(static_cast<int>(kind));
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

FileDiff FileDiff::unavailable(QList<FileDiffMetadata> metadata, QString message)
{
    return FileDiff { .metadata = std::move(metadata),
        .lines = {},
        .kind = DiffContentKind::Unavailable,
        .message = std::move(message),
        .canPreview = false,
        .isLfsContent = false };
}

bool FileDiff::hasSameContent(const FileDiff& left, const FileDiff& right)
{
    // The equal sizes checked here let the loop below index both metadata lists with one counter.
    if (left.kind != right.kind || left.message != right.message || left.canPreview != right.canPreview
        || left.metadata.size() != right.metadata.size())
        return false;
    for (qsizetype index = 0; index < left.metadata.size(); ++index) {
        if (!FileDiffMetadata::hasSameContent(left.metadata.at(index), right.metadata.at(index)))
            return false;
    }
    return left.lines == right.lines;
}

QString FileDiff::toString() const
{
    QStringList entries;
    for (const FileDiffMetadata& entry : metadata)
        entries.append(entry.toString());
    // One arg call with all the values fills the markers in a single pass, so a message that
    // contains %5 is printed as it is.
    return QStringLiteral("FileDiff { Metadata = [%1], Lines = %2 lines, Kind = %3, Message = %4, CanPreview = %5, "
                          "IsLfsContent = %6 }")
        .arg(entries.join(QStringLiteral(", ")), QString::number(lines.size()), kindText(kind), message,
            flagText(canPreview), flagText(isLfsContent));
}

size_t qHash(const FileDiff& diff, size_t seed) noexcept
{
    // The result for one range seeds the next hash, so the order of records and lines counts.
    seed = qHashRange(diff.metadata.begin(), diff.metadata.end(), seed);
    seed = qHashRange(diff.lines.begin(), diff.lines.end(), seed);
    return qHashMulti(seed, static_cast<int>(diff.kind), diff.message, diff.canPreview, diff.isLfsContent);
}

} // namespace Orvo::Domain

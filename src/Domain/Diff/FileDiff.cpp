#include "Domain/Diff/FileDiff.h"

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
    return QString::number(static_cast<int>(kind));
}

QString flagText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

FileDiff FileDiff::unavailable(QList<FileDiffMetadata> metadata, QString message)
{
    return FileDiff(std::move(metadata), {}, DiffContentKind::Unavailable, std::move(message), false, false);
}

bool FileDiff::hasSameContent(const FileDiff& left, const FileDiff& right)
{
    if (left.kind_ != right.kind_ || left.message_ != right.message_ || left.canPreview_ != right.canPreview_
        || left.metadata_.size() != right.metadata_.size())
        return false;
    for (qsizetype index = 0; index < left.metadata_.size(); ++index) {
        if (!FileDiffMetadata::hasSameContent(left.metadata_.at(index), right.metadata_.at(index)))
            return false;
    }
    return left.lines_ == right.lines_;
}

FileDiff FileDiff::withMetadata(QList<FileDiffMetadata> metadata) const
{
    FileDiff copy = *this;
    copy.metadata_ = std::move(metadata);
    return copy;
}

FileDiff FileDiff::withLines(QList<PatchLine> lines) const
{
    FileDiff copy = *this;
    copy.lines_ = std::move(lines);
    return copy;
}

FileDiff FileDiff::withKind(DiffContentKind kind) const
{
    FileDiff copy = *this;
    copy.kind_ = kind;
    return copy;
}

FileDiff FileDiff::withMessage(QString message) const
{
    FileDiff copy = *this;
    copy.message_ = std::move(message);
    return copy;
}

FileDiff FileDiff::withCanPreview(bool value) const
{
    FileDiff copy = *this;
    copy.canPreview_ = value;
    return copy;
}

FileDiff FileDiff::withIsLfsContent(bool value) const
{
    FileDiff copy = *this;
    copy.isLfsContent_ = value;
    return copy;
}

QString FileDiff::toString() const
{
    QStringList metadata;
    for (const FileDiffMetadata& entry : metadata_)
        metadata.append(entry.toString());
    return QStringLiteral("FileDiff { Metadata = [%1], Lines = %2 lines, Kind = %3, Message = %4, CanPreview = %5, "
                          "IsLfsContent = %6 }")
        .arg(metadata.join(QStringLiteral(", ")), QString::number(lines_.size()), kindText(kind_), message_,
            flagText(canPreview_), flagText(isLfsContent_));
}

} // namespace Orvo::Domain

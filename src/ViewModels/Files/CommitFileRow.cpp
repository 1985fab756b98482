/*
 * Gives a changed file's row its texts for views and debugging from the file record it carries,
 * and recovers a row from a QVariant.
 */
#include "ViewModels/Files/CommitFileRow.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Views/History/CommitDetailsText.h"

namespace Orvo::ViewModels {

QString CommitFileRow::pathText() const
{
    return file.path.displayEscaped();
}

QString CommitFileRow::description() const
{
    return Domain::CommitDetailsText::fileDescription(file);
}

QString CommitFileRow::toString() const
{
    return Domain::RecordText(QStringLiteral("CommitFileRow")).add("File", file).add("Commit", commit).text();
}

QVariant CommitFileRow::pathValue() const
{
    return QVariant::fromValue(file.path);
}

// The type must match exactly, since value() would turn anything else into a default row with no
// file.
std::optional<CommitFileRow> commitFileRowOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<CommitFileRow>())
        return std::nullopt;
    return value.value<CommitFileRow>();
}

} // namespace Orvo::ViewModels

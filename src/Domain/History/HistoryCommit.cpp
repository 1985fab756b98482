/*
 * Derives the display texts of a history row from its stored fields on each call, keeping no
 * result, and writes the whole row as record text.
 */
#include "Domain/History/HistoryCommit.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/HistoryText.h"

namespace Orvo::Domain {

QString HistoryCommit::originalPathText() const
{
    // Guards the dereference below, which is undefined for an empty optional.
    if (!originalPath)
        return QString();
    return QStringLiteral("from ") + originalPath->display();
}

QString HistoryCommit::shortId() const
{
    return GitObjectId::shortId(id, 10);
}

QString HistoryCommit::dateText() const
{
    return HistoryText::date(date);
}

QString HistoryCommit::caption() const
{
    // Going through shortId keeps the id in the caption the same as the one shown alone.
    return shortId() + QStringLiteral(" · ") + subject;
}

QString HistoryCommit::toString() const
{
    return RecordText(QStringLiteral("HistoryCommit"))
        .add("Id", id)
        .add("Author", author)
        .add("Email", email)
        .add("Date", date)
        .add("Subject", subject)
        .add("Parents", parents)
        .add("Refs", refs)
        .add("Path", path)
        .add("OriginalPath", originalPath)
        .text();
}

} // namespace Orvo::Domain

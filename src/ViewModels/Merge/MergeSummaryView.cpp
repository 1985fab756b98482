#include "ViewModels/Merge/MergeSummaryView.h"

#include <QVariantMap>

namespace Orvo::ViewModels {

QVariantList commitValues(const QList<Domain::HistoryCommit>& commits)
{
    QVariantList values;
    values.reserve(commits.size());
    for (const Domain::HistoryCommit& commit : commits)
        values.append(QVariantMap { { QStringLiteral("id"), commit.id },
            { QStringLiteral("shortId"), commit.shortId() }, { QStringLiteral("subject"), commit.subject },
            { QStringLiteral("author"), commit.author }, { QStringLiteral("dateText"), commit.dateText() } });
    return values;
}

} // namespace Orvo::ViewModels

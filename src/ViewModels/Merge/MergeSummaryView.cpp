/*
 * Wraps commits as QVariant values that QML can list, keeping their order; an empty list stays
 * empty.
 */
#include "ViewModels/Merge/MergeSummaryView.h"

#include "ViewModels/Merge/PreviewCommitRow.h"

namespace Orvo::ViewModels {

QVariantList commitValues(const QList<Domain::HistoryCommit>& commits)
{
    QVariantList values;
    values.reserve(commits.size());
    for (const Domain::HistoryCommit& commit : commits)
        values.append(QVariant::fromValue(PreviewCommitRow { .commit = commit }));
    return values;
}

} // namespace Orvo::ViewModels

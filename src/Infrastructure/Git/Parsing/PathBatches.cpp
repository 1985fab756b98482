/*
 * Fills batches greedily in one pass. Three paths of 9997 characters cost 10000 each: two share a
 * batch, and the third would reach 30000, over the budget of 24000, so it starts the next.
 */
#include "Infrastructure/Git/Parsing/PathBatches.h"

namespace Orvo::Infrastructure {

QList<QStringList> PathBatches::of(const QStringList& paths)
{
    QList<QStringList> batches;
    QStringList batch;
    qsizetype cost = 0;
    for (const QString& path : paths) {
        const qsizetype pathCost = path.size() + PathOverhead;
        if (!batch.isEmpty() && cost + pathCost > Budget) {
            batches.append(batch);
            batch.clear();
            cost = 0;
        }
        batch.append(path);
        cost += pathCost;
    }
    if (!batch.isEmpty())
        batches.append(batch);
    return batches;
}

} // namespace Orvo::Infrastructure

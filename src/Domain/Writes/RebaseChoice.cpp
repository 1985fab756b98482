/*
 * Prints a rebase choice and joins two catalog lists into the targets, without filtering out the
 * branch to be rebased.
 */
#include "Domain/Writes/RebaseChoice.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Writes/RebaseOptions.h"

namespace Orvo::Domain {

QString RebaseChoice::toString() const
{
    return RecordText(QStringLiteral("RebaseChoice"))
        .add("Onto", onto)
        .add("Branch", branch)
        .add("IsComplete", isComplete())
        .text();
}

QList<BranchInfo> RebaseOptions::onto(const BranchCatalog& catalog)
{
    return catalog.local + catalog.remote();
}

} // namespace Orvo::Domain

/*
 * Prints the history facts as a record, with the dates in ISO form.
 */
#include "Domain/History/BranchHistory.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

namespace {

std::optional<QString> dateText(const std::optional<QDateTime>& date)
{
    // An absent date stays absent rather than becoming the empty text of an invalid one.
    if (!date)
        return std::nullopt;
    return date->toString(Qt::ISODate);
}

} // namespace

QString BranchHistory::toString() const
{
    return RecordText(QStringLiteral("BranchHistory"))
        .add("Commits", commits)
        .add("AllCommits", allCommits)
        .add("First", dateText(first))
        .add("Latest", dateText(latest))
        .text();
}

} // namespace Orvo::Domain

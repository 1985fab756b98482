/*
 * Builds, downgrades, prints and compares the results of writes. The two adjusting functions take
 * a finished result and return a copy, so the caller's value stays as it was. afterStop downgrades
 * only on evidence from the result's own snapshot, while withoutFinalStatus downgrades
 * unconditionally and drops the snapshot. Equality and the text form cover the same stored fields,
 * and both leave out snapshotBegan.
 */
#include "Domain/Writes/GitWriteResult.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Status/SnapshotComparison.h"

namespace Orvo::Domain {

QString gitWriteOutcomeName(GitWriteOutcome outcome)
{
    switch (outcome) {
    case GitWriteOutcome::Succeeded: return QStringLiteral("Succeeded");
    case GitWriteOutcome::Rejected: return QStringLiteral("Rejected");
    case GitWriteOutcome::Cancelled: return QStringLiteral("Cancelled");
    case GitWriteOutcome::Uncertain: return QStringLiteral("Uncertain");
    case GitWriteOutcome::NeedsResolution: return QStringLiteral("NeedsResolution");
    }
    // A value outside the enumerators falls out of the switch and is printed as its number.
    return QString::number(static_cast<int>(outcome));
}

GitWriteResult GitWriteResult::rejected(const QString& message, const QString& details)
{
    return GitWriteResult { .outcome = GitWriteOutcome::Rejected, .message = message, .details = details };
}

GitWriteResult GitWriteResult::afterStop(const GitWriteResult& result, const RepositorySnapshot& expected)
{
    const bool stoppedOutcome
        = result.outcome == GitWriteOutcome::Rejected || result.outcome == GitWriteOutcome::Cancelled;
    // The null test has to come before the comparison, which dereferences the snapshot. Without a
    // snapshot there is no evidence of a change, so the outcome stands.
    if (!stoppedOutcome || result.provedUnchanged || !result.snapshot
        || SnapshotComparison::unchanged(expected, *result.snapshot))
        return result;
    GitWriteResult copy = result;
    copy.outcome = GitWriteOutcome::Uncertain;
    copy.message = WriteOutcomeText::stoppedAfterChanges();
    return copy;
}

GitWriteResult GitWriteResult::withoutFinalStatus(const GitWriteResult& result)
{
    GitWriteResult copy = result;
    copy.outcome = GitWriteOutcome::Uncertain;
    copy.message = result.message + WriteOutcomeText::finalStatusUnread();
    // A snapshot left here would pass for the state after the write, which the message now says
    // could not be read.
    copy.snapshot.reset();
    return copy;
}

QString GitWriteResult::toString() const
{
    return RecordText(QStringLiteral("GitWriteResult"))
        .add("Outcome", gitWriteOutcomeName(outcome))
        .add("Message", message)
        .add("Details", details)
        .add("CommitId", commitId)
        .add("Snapshot", snapshot ? snapshot->toString() : QStringLiteral("null"))
        .add("Started", started())
        .add("RefusedCredentials", refusedCredentials)
        .add("MissingRepository", missingRepository)
        .add("ProvedUnchanged", provedUnchanged)
        .text();
}

bool GitWriteResult::operator==(const GitWriteResult& other) const
{
    // Pointer equality covers two nulls and a shared object without comparing content; a null
    // against a set snapshot is unequal.
    const bool sameSnapshot = snapshot == other.snapshot
        || (snapshot != nullptr && other.snapshot != nullptr && *snapshot == *other.snapshot);
    return outcome == other.outcome && message == other.message && details == other.details
        && commitId == other.commitId && sameSnapshot && refusedCredentials == other.refusedCredentials
        && missingRepository == other.missingRepository && provedUnchanged == other.provedUnchanged;
}

} // namespace Orvo::Domain

/*
 * Words the banner and the confirmation for replacing a rewritten upstream branch, computing each
 * text on read from two independent sources. The snapshot gives the local branch; the sync state
 * gives the upstream name, the counts and the tracking head. Texts fall back to empty strings or
 * zeros when a source is absent, so shows() is the test to make before displaying them.
 */
#include "Domain/Views/Sync/ForcePushSummary.h"

#include "Domain/Common/Counted.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

bool ForcePushSummary::shows() const
{
    return state && snapshot && state->canForcePush(*snapshot);
}

QString ForcePushSummary::branch() const
{
    return snapshot ? snapshot->branch.value_or(QString()) : QString();
}

QString ForcePushSummary::upstream() const
{
    return state ? state->upstreamName() : QString();
}

QString ForcePushSummary::title() const
{
    return branch() + QStringLiteral(" no longer matches ") + upstream();
}

QString ForcePushSummary::text() const
{
    // Each count also picks its verb: 1 ahead and 3 behind give "here is" and "3 there are".
    const int here = ahead();
    const int there = behind();
    return QStringLiteral("It was rewritten after it was pushed: ") + Counted::of(here, QStringLiteral("commit"))
        + (here == 1 ? QStringLiteral(" here is") : QStringLiteral(" here are"))
        + QStringLiteral(" new to the remote, and ") + QString::number(there)
        + (there == 1 ? QStringLiteral(" there is") : QStringLiteral(" there are"))
        + QStringLiteral(" no longer part of it. Pushing replaces the remote branch; anyone who already pulled it has "
                         "to reset it.");
}

QString ForcePushSummary::confirmTitle() const
{
    return QStringLiteral("Replace ") + upstream() + QStringLiteral(" with ") + branch() + QLatin1Char('?');
}

QString ForcePushSummary::confirmText() const
{
    // Both the state and its tracking head are tested before the id is read.
    const QString head = state && state->trackingHead ? GitObjectId::shortId(*state->trackingHead) : QString();
    return QStringLiteral("Orvo replaces it only while it is still at ") + head
        + QStringLiteral(", where your last fetch saw it. If someone pushed since, nothing is sent.");
}

} // namespace Orvo::Domain

/*
 * Turns a repository's sync state into the counts, sentences and button labels of the sync panel.
 * from() takes a snapshot of the values, and the label methods later work from those copied fields
 * without going back to the state. The rewritten upstream's name doubles as a flag that stops
 * suggesting a pull and changes the pull tip.
 */
#include "Domain/Views/Sync/SyncCounts.h"

#include "Domain/Presentation/Text/RelativeTime.h"
#include "Domain/Sync/RepositorySyncState.h"

namespace Orvo::Domain {

SyncCounts SyncCounts::empty()
{
    return SyncCounts { .text = QStringLiteral("Ahead / behind unknown") };
}

SyncCounts SyncCounts::from(
    const RepositorySyncState& state, const std::optional<QDateTime>& lastFetch, const QDateTime& now)
{
    // The upstream's name is stored only when the branch has both diverged and been rewritten;
    // ordinary divergence leaves it unset, so pulling is still suggested.
    return SyncCounts {
        .ahead = state.ahead,
        .behind = state.behind,
        .text = describe(state),
        .fetchedText = lastFetch ? QStringLiteral("Fetched ") + RelativeTime::fetched(*lastFetch, now) : QString(),
        .rewrittenUpstream
        = state.hasDiverged() && state.rewritten ? std::optional<QString>(state.upstreamName()) : std::nullopt,
    };
}

QString SyncCounts::describe(const RepositorySyncState& state)
{
    // Tested before the counts, so a branch new to the remote gets this sentence even if counts
    // are present.
    if (state.branch && state.branch->isNew)
        return state.branch->display() + QStringLiteral(" is not on ") + state.remote.name + QStringLiteral(" yet");
    // Tests presence, not size: known zeros still print "↑ 0 ahead  ·  ↓ 0 behind", while a single
    // known count falls through to unknown.
    if (state.ahead && state.behind)
        return QStringLiteral("↑ ") + QString::number(*state.ahead) + QStringLiteral(" ahead  ·  ↓ ")
            + QString::number(*state.behind) + QStringLiteral(" behind");
    return QStringLiteral("Ahead / behind unknown");
}

QString SyncCounts::pullLabel() const
{
    // The test also guards the dereference; an unknown or zero count gives the bare label.
    return hasPullCount() ? QStringLiteral("Pull · ") + QString::number(*behind) : QStringLiteral("Pull");
}

QString SyncCounts::pushLabel() const
{
    return hasPushCount() ? QStringLiteral("Push · ") + QString::number(*ahead) : QStringLiteral("Push");
}

QString SyncCounts::pullTip() const
{
    if (!rewrittenUpstream)
        return QStringLiteral("Fetch and merge the selected branch. Requires clean working files and index "
                              "(Ctrl+Shift+L).");
    return QStringLiteral("Pull is off: this branch was rewritten after it was pushed, so pulling would merge its old "
                          "commits from ")
        + *rewrittenUpstream + QStringLiteral(" back in. To replace ") + *rewrittenUpstream
        + QStringLiteral(", use Force push with lease in File status.");
}

} // namespace Orvo::Domain

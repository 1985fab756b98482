/*
 * Describes the two ends of a sync: the address fetched from, and the branch and address pushed
 * to. empty() supplies prompts while the choice is incomplete, and from() combines the snapshot's
 * local branch with the state's remote and upstream branch.
 */
#include "Domain/Views/Sync/SyncTarget.h"

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/RepositorySyncState.h"

namespace Orvo::Domain {

SyncTarget SyncTarget::empty(const SyncRemote* remote)
{
    // A null remote and one without a fetch address both give the prompt; the warning stays empty.
    return SyncTarget {
        .fetchAddress = remote && remote->fetchAddress ? *remote->fetchAddress : QStringLiteral("Choose a remote"),
        .pushDestination = QStringLiteral("Choose a remote and upstream branch"),
    };
}

SyncTarget SyncTarget::from(const RepositorySnapshot& snapshot, const RepositorySyncState& state)
{
    return SyncTarget {
        .fetchAddress = state.remote.fetchAddress,
        .pushDestination = destination(snapshot, state),
        .warning = pushWarning(snapshot, state),
    };
}

QString SyncTarget::destination(const RepositorySnapshot& snapshot, const RepositorySyncState& state)
{
    if (!state.branch)
        return QStringLiteral("Choose an upstream branch");
    return snapshot.branch.value_or(QString()) + QStringLiteral(" → ") + state.branch->sourceRef + QLatin1Char('\n')
        + state.remote.pushAddress.value_or(QString());
}

QString SyncTarget::pushWarning(const RepositorySnapshot& snapshot, const RepositorySyncState& state)
{
    // A branch that is new to the remote has no existing commits to mix with, so it needs no
    // warning.
    if (!state.branch || state.branch->isNew)
        return QString();
    const QString local = snapshot.branch.value_or(QString());
    const QString remoteBranch = state.branch->display();
    if (remoteBranch == local)
        return QString();
    // With local "topic" and upstream "main" on "origin" this reads "Push sends topic into
    // origin/main."
    return QStringLiteral("Push sends ") + local + QStringLiteral(" into ") + state.remote.name + QLatin1Char('/')
        + remoteBranch + QLatin1Char('.');
}

} // namespace Orvo::Domain

/*
 * Derives from the remote, the chosen branch and the commit counts which transfers are possible.
 * canTransfer() is the common gate; canPull() and canForcePush() each add their own conditions on
 * top, using divergence and the rewritten flag. The state holds no snapshot, so the result depends
 * on the one passed in.
 */
#include "Domain/Sync/RepositorySyncState.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain {

QList<SyncBranch> RepositorySyncState::choices() const
{
    // The chosen branch may be missing from the offered ones, for instance when it is new;
    // appending it lets a list still show the selection.
    if (!branch || branches.contains(*branch))
        return branches;
    QList<SyncBranch> result = branches;
    result.append(*branch);
    return result;
}

QString RepositorySyncState::upstreamName() const
{
    if (!branch)
        return QString();
    return remote.name + QLatin1Char('/') + branch->display();
}

bool RepositorySyncState::hasDiverged() const noexcept
{
    // An unknown count is treated as not diverged.
    return ahead.has_value() && *ahead > 0 && behind.has_value() && *behind > 0;
}

int RepositorySyncState::pushedAmong(int n) const noexcept
{
    // The commits the remote lacks are taken to be the newest ones. With n = 10 and ahead = 3, 7
    // are already pushed; with ahead = 12, or an unknown count, the answer is 0.
    if (hasUpstream() && ahead.has_value() && *ahead < n)
        return n - *ahead;
    return 0;
}

bool RepositorySyncState::canTransfer(const RepositorySnapshot& snapshot) const
{
    return canSynchronize() && !snapshot.isUnborn() && branch.has_value();
}

bool RepositorySyncState::canPull(const RepositorySnapshot& snapshot) const
{
    // A rewritten branch blocks the pull only while both sides have commits of their own.
    return canTransfer(snapshot) && !snapshot.hasChanges() && !(hasDiverged() && rewritten);
}

std::optional<QString> RepositorySyncState::pullRefusal(const RepositorySnapshot& snapshot) const
{
    if (canPull(snapshot))
        return std::nullopt;
    // Local changes are reported first, even when the branch was rewritten as well.
    if (snapshot.hasChanges())
        return QStringLiteral("Pull needs a clean working tree and index. Commit or handle your local changes in Git "
                              "first.");
    return QStringLiteral("This branch was rewritten after it was pushed, so a pull would merge its old commits back "
                          "in. Force push it instead.");
}

bool RepositorySyncState::canForcePush(const RepositorySnapshot& snapshot) const
{
    // Unlike a pull, a force push is not held back by local changes, but it needs an existing
    // upstream and a known tracking head.
    return canTransfer(snapshot) && hasDiverged() && rewritten && trackingHead.has_value() && hasUpstream();
}

QString RepositorySyncState::toString() const
{
    // For the accounts only the selected id is written, or "null" when they are absent.
    return RecordText(QStringLiteral("RepositorySyncState"))
        .add("Remote", remote)
        .add("Branches", branches)
        .add("Branch", branch)
        .add("Ahead", ahead)
        .add("Behind", behind)
        .add("Message", message)
        .add("TrackingHead", trackingHead)
        .add("Accounts", accounts ? accounts->selectedId : QStringLiteral("null"))
        .add("Rewritten", rewritten)
        .add("CanSynchronize", canSynchronize())
        .add("UpstreamName", upstreamName())
        .add("HasDiverged", hasDiverged())
        .add("HasUpstream", hasUpstream())
        .add("UpstreamHasHead", upstreamHasHead())
        .add("IsRewritten", isRewritten())
        .text();
}

} // namespace Orvo::Domain

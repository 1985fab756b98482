/*
 * Decides which publishing and sync controls fit a repository and words their labels, deriving
 * everything on read from the optional snapshot. At most one of the branch card, the sync
 * selectors and the no-remote card is shown, because their conditions exclude each other. Those
 * conditions build on hasRemotes(), showPublish() and isDetachedHead(), so a change to one of
 * these shifts several controls at once.
 */
#include "Domain/Views/Sync/PublishContext.h"

namespace Orvo::Domain {

const PublishContext& PublishContext::empty()
{
    // Built on the first call and kept until the program ends, so the returned reference does not
    // dangle.
    static const PublishContext context;
    return context;
}

QList<RepositoryRemote> PublishContext::remotes() const
{
    return snapshot ? snapshot->remotes : QList<RepositoryRemote>();
}

QString PublishContext::branchName() const
{
    if (snapshot && snapshot->branch)
        return *snapshot->branch;
    return QStringLiteral("the current branch");
}

bool PublishContext::hasRemotes() const
{
    return snapshot && !snapshot->remotes.isEmpty();
}

bool PublishContext::hasMultipleRemotes() const
{
    return snapshot && snapshot->remotes.size() >= 2;
}

bool PublishContext::canPush() const
{
    return snapshot && snapshot->head.has_value();
}

bool PublishContext::canOpen() const
{
    return snapshot && snapshot->branch.has_value() && !snapshot->hasUnsupportedWriteState();
}

bool PublishContext::showPublish() const
{
    return snapshot && snapshot->needsPublish();
}

bool PublishContext::showBranchCard() const
{
    return showPublish() && hasRemotes();
}

bool PublishContext::showSyncSelectors() const
{
    // With remotes, an unpublished branch gets the branch card instead, and a head detached at a
    // commit hides the selectors.
    return hasRemotes() && !showPublish() && !isDetachedHead();
}

bool PublishContext::showNoRemoteCard() const
{
    // Without a snapshot both tests are false, so this card shows.
    return !hasRemotes() && !isDetachedHead();
}

QString PublishContext::branchCardText() const
{
    return branchName() + QLatin1String(" is not published yet");
}

QString PublishContext::tip() const
{
    if (hasRemotes())
        return QLatin1String("Push ") + branchName() + QLatin1String(" to a remote and set it as the upstream");
    return QStringLiteral("Publish this repository to GitHub, GitLab or an existing remote");
}

QString PublishContext::pushLabel() const
{
    return QLatin1String("Push ") + branchName() + QLatin1String(" after publishing");
}

std::optional<RepositoryRemote> PublishContext::preferredRemote() const
{
    return snapshot ? snapshot->preferredRemote() : std::nullopt;
}

bool PublishContext::isDetachedHead() const
{
    return snapshot && snapshot->isDetachedAtCommit();
}

} // namespace Orvo::Domain

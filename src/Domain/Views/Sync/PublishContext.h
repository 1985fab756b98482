#pragma once

#include "Domain/Status/RepositoryRemote.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// What the publish card, the branch card, the no-remote card and the sync selectors show for one repository,
// read from its latest snapshot and its display name.
struct PublishContext {
    std::optional<RepositorySnapshot> snapshot;
    QString repositoryName;

    // No snapshot and no name.
    static const PublishContext& empty();

    // The snapshot's remotes; empty without a snapshot.
    QList<RepositoryRemote> remotes() const;
    // The current branch; "the current branch" without a snapshot or when detached.
    QString branchName() const;
    bool hasRemotes() const;
    bool hasMultipleRemotes() const;
    // There is a head commit to push.
    bool canPush() const;
    // A current branch and no write state the system cannot handle.
    bool canOpen() const;
    bool showPublish() const;
    bool showBranchCard() const;
    bool showSyncSelectors() const;
    bool showNoRemoteCard() const;
    // "main is not published yet"
    QString branchCardText() const;
    QString tip() const;
    // "Push main after publishing"
    QString pushLabel() const;
    std::optional<RepositoryRemote> preferredRemote() const;

    bool operator==(const PublishContext& other) const = default;

private:
    bool isDetachedHead() const;
};

} // namespace Orvo::Domain

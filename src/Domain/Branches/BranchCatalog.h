#pragma once

#include "Domain/Accounts/AccountProvider.h"
#include "Domain/Branches/BranchInfo.h"
#include "Domain/Branches/BranchSet.h"
#include "Domain/Branches/RemoteBranchGroup.h"
#include "Domain/Status/RepositoryRemote.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// What the branch picker shows: the current branch, the other local branches and the remote branches grouped
// by their remote.
struct BranchCatalog {
    std::optional<BranchInfo> current;
    // Sorted by name ignoring case, without the current branch.
    QList<BranchInfo> local;
    // Ordered by remote name ignoring case; branches inside by name ignoring case.
    QList<RemoteBranchGroup> remoteGroups;
    bool truncated = false;
    // The snapshot's remotes.
    QList<RepositoryRemote> remotes;
    // Hosting service of the preferred remote, for pull-request pages.
    std::optional<AccountProvider> requestProvider;

    // Every remote branch, group by group.
    QList<BranchInfo> remote() const;
    // The first local branch, else the first remote branch, else the current branch.
    std::optional<BranchInfo> firstMatch() const;
    // The current branch's name first (when there is one), then the local branches' names.
    QStringList localNames() const;

    // No current branch, empty lists, not truncated, no provider.
    static const BranchCatalog& empty();

    static BranchCatalog create(const BranchSet& set, const RepositorySnapshot& snapshot);
    // The branches whose names contain the trimmed text, ignoring case; the catalog itself for an empty text.
    static BranchCatalog filter(const BranchCatalog& catalog, QStringView text);
    // The branch with its remote set to the longest remote name that, with "/", begins its name (remote names
    // may hold "/"); unchanged when none does.
    static BranchInfo onItsRemote(const BranchInfo& branch, const QList<RepositoryRemote>& remotes);

    QString toString() const;

    bool operator==(const BranchCatalog& other) const = default;
};

} // namespace Orvo::Domain

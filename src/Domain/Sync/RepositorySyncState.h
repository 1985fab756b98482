#pragma once

#include "Domain/Accounts/RemoteAccountState.h"
#include "Domain/Sync/SyncBranch.h"
#include "Domain/Sync/SyncRemote.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// What fetch, pull, push and force push may do for the current branch of one repository.
struct RepositorySyncState {

    SyncRemote remote;
    // The remote's branches offered for the current branch.
    QList<SyncBranch> branches;
    // The branch chosen for synchronisation.
    std::optional<SyncBranch> branch;
    // Commits on the local branch that the tracking ref lacks.
    std::optional<int> ahead;
    // Commits on the tracking ref that the local branch lacks.
    std::optional<int> behind;
    std::optional<QString> message;
    // Object id of the tracking ref.
    std::optional<QString> trackingHead;
    std::optional<RemoteAccountState> accounts;
    // The local branch was rewritten after it was pushed.
    bool rewritten = false;

    // The offered branches, with the chosen one appended when it is not among them.
    QList<SyncBranch> choices() const;
    bool canSynchronize() const noexcept { return remote.limitation.isEmpty(); }
    // "remote/branch"; the empty text without a chosen branch.
    QString upstreamName() const;
    bool hasDiverged() const noexcept;
    bool hasUpstream() const noexcept { return branch.has_value() && !branch->isNew; }
    // The upstream already holds every local commit.
    bool upstreamHasHead() const noexcept { return hasUpstream() && ahead.has_value() && *ahead == 0; }
    bool isRewritten() const noexcept { return hasDiverged() && rewritten; }

    // How many of the latest n local commits the remote already has.
    int pushedAmong(int n) const noexcept;
    bool canTransfer(const RepositorySnapshot& snapshot) const;
    bool canPull(const RepositorySnapshot& snapshot) const;
    // Why a pull is refused; absent when it can run.
    std::optional<QString> pullRefusal(const RepositorySnapshot& snapshot) const;
    bool canForcePush(const RepositorySnapshot& snapshot) const;

    QString toString() const;

    bool operator==(const RepositorySyncState& other) const = default;
};

} // namespace Orvo::Domain

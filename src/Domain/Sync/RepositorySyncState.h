#pragma once

#include "Domain/Accounts/RemoteAccountState.h"
#include "Domain/Sync/SyncBranch.h"
#include "Domain/Sync/SyncRemote.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

class RepositorySnapshot;

// What fetch, pull, push and force push may do for the current branch of one repository.
class RepositorySyncState {
public:
    RepositorySyncState() = default;
    RepositorySyncState(SyncRemote remote, QList<SyncBranch> branches, std::optional<SyncBranch> branch,
        std::optional<int> ahead, std::optional<int> behind, std::optional<QString> message,
        std::optional<QString> trackingHead, std::optional<RemoteAccountState> accounts, bool rewritten)
        : remote_(std::move(remote))
        , branches_(std::move(branches))
        , branch_(std::move(branch))
        , ahead_(ahead)
        , behind_(behind)
        , message_(std::move(message))
        , trackingHead_(std::move(trackingHead))
        , accounts_(std::move(accounts))
        , rewritten_(rewritten)
    {
    }

    const SyncRemote& remote() const noexcept { return remote_; }
    // The remote's branches offered for the current branch.
    const QList<SyncBranch>& branches() const noexcept { return branches_; }
    // The branch chosen for synchronisation.
    const std::optional<SyncBranch>& branch() const noexcept { return branch_; }
    // Commits on the local branch that the tracking ref lacks.
    const std::optional<int>& ahead() const noexcept { return ahead_; }
    // Commits on the tracking ref that the local branch lacks.
    const std::optional<int>& behind() const noexcept { return behind_; }
    const std::optional<QString>& message() const noexcept { return message_; }
    // Object id of the tracking ref.
    const std::optional<QString>& trackingHead() const noexcept { return trackingHead_; }
    const std::optional<RemoteAccountState>& accounts() const noexcept { return accounts_; }
    // The local branch was rewritten after it was pushed.
    bool rewritten() const noexcept { return rewritten_; }

    RepositorySyncState withRemote(SyncRemote value) const;
    RepositorySyncState withBranches(QList<SyncBranch> value) const;
    RepositorySyncState withBranch(std::optional<SyncBranch> value) const;
    RepositorySyncState withAhead(std::optional<int> value) const;
    RepositorySyncState withBehind(std::optional<int> value) const;
    RepositorySyncState withMessage(std::optional<QString> value) const;
    RepositorySyncState withTrackingHead(std::optional<QString> value) const;
    RepositorySyncState withAccounts(std::optional<RemoteAccountState> value) const;
    RepositorySyncState withRewritten(bool value) const;

    // The offered branches, with the chosen one appended when it is not among them.
    QList<SyncBranch> choices() const;
    bool canSynchronize() const noexcept { return remote_.limitation().isEmpty(); }
    // "remote/branch"; the empty text without a chosen branch.
    QString upstreamName() const;
    bool hasDiverged() const noexcept;
    bool hasUpstream() const noexcept { return branch_.has_value() && !branch_->isNew(); }
    // The upstream already holds every local commit.
    bool upstreamHasHead() const noexcept { return hasUpstream() && ahead_.has_value() && *ahead_ == 0; }
    bool isRewritten() const noexcept { return hasDiverged() && rewritten_; }

    // How many of the latest n local commits the remote already has.
    int pushedAmong(int n) const noexcept;
    bool canTransfer(const RepositorySnapshot& snapshot) const;
    bool canPull(const RepositorySnapshot& snapshot) const;
    // Why a pull is refused; absent when it can run.
    std::optional<QString> pullRefusal(const RepositorySnapshot& snapshot) const;
    bool canForcePush(const RepositorySnapshot& snapshot) const;

    QString toString() const;

    bool operator==(const RepositorySyncState& other) const = default;

private:
    template <auto Member, typename Value> RepositorySyncState with(Value value) const
    {
        RepositorySyncState copy = *this;
        copy.*Member = std::move(value);
        return copy;
    }

    SyncRemote remote_;
    QList<SyncBranch> branches_;
    std::optional<SyncBranch> branch_;
    std::optional<int> ahead_;
    std::optional<int> behind_;
    std::optional<QString> message_;
    std::optional<QString> trackingHead_;
    std::optional<RemoteAccountState> accounts_;
    bool rewritten_ = false;
};

} // namespace Orvo::Domain

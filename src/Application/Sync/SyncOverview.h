#pragma once

#include "Application/Sync/SyncAccountSelection.h"
#include "Domain/Status/RepositoryRemote.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Views/Sync/SyncCounts.h"
#include "Domain/Views/Sync/SyncTarget.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {
struct RepositorySnapshot;
}

namespace Orvo::Application {

// What the sync panel shows: the read synchronisation state, the ahead/behind counts and button labels, where a
// fetch and a push go, the account choice of the remote and the panel's message. Immutable: a change is a new
// overview. Two overviews are equal when their values are and they share the same account selection object.
struct SyncOverview {
    std::optional<Domain::RepositorySyncState> state;
    Domain::SyncCounts counts;
    Domain::SyncTarget target;
    std::shared_ptr<SyncAccountSelection> accounts;
    QString message;
    // The snapshot the state was read for; none without a state. Not compared: it says what the values were read
    // for, not what the panel shows.
    std::shared_ptr<const Domain::RepositorySnapshot> readFor;

    // "Choose an existing remote to synchronize."
    static const QString& chooseRemoteMessage();
    // "Reading local branch references…"
    static const QString& readingMessage();

    // Nothing read for the remote (or without one): no state, unknown counts, a selection without an account state.
    static SyncOverview empty(const std::optional<Domain::RepositoryRemote>& remote = std::nullopt);
    // The state read for the snapshot's branch, counted with the remote's last fetch.
    static SyncOverview from(const Domain::RepositorySnapshot& snapshot, const Domain::RepositorySyncState& state,
        const std::optional<QDateTime>& lastFetch, const QDateTime& now);

    // The same overview while it is read again.
    SyncOverview reading() const;
    // The same overview with the counts of a fetch made at the given time; unchanged without a state.
    SyncOverview fetched(const QDateTime& at) const;

    // A state was read, its remote can be synchronised, and the account choice is the saved one.
    bool canSynchronize() const;

    bool operator==(const SyncOverview& other) const
    {
        return state == other.state && counts == other.counts && target == other.target && accounts == other.accounts
            && message == other.message;
    }
};

} // namespace Orvo::Application

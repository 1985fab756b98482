/*
 * Builds overviews as whole values: empty and from start a new one, while reading and fetched copy
 * an existing one and replace a single field. Copies share the account selection, so a choice not
 * yet saved stays in place; empty and from make a new selection, so their result never equals an
 * earlier overview.
 */
#include "Application/Sync/SyncOverview.h"

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Sync/SyncRemote.h"

namespace Orvo::Application {

const QString& SyncOverview::chooseRemoteMessage()
{
    static const QString text = QStringLiteral("Choose an existing remote to synchronize.");
    return text;
}

const QString& SyncOverview::readingMessage()
{
    static const QString text = QStringLiteral("Reading local branch references…");
    return text;
}

SyncOverview SyncOverview::empty(const std::optional<Domain::RepositoryRemote>& remote)
{
    std::optional<Domain::SyncRemote> shown;
    if (remote)
        shown = Domain::SyncRemote { .name = remote->name,
            .fetchAddress
            = remote->fetchAddress.isEmpty() ? std::nullopt : std::optional<QString>(remote->fetchAddress),
            .pushAddress = remote->pushAddress.isEmpty() ? std::nullopt : std::optional<QString>(remote->pushAddress) };
    // The target gets a pointer to a local, valid only during this call; null stands for no
    // remote.
    return SyncOverview { .state = std::nullopt,
        .counts = Domain::SyncCounts::empty(),
        .target = Domain::SyncTarget::empty(shown ? &*shown : nullptr),
        .accounts = std::make_shared<SyncAccountSelection>(),
        .message = chooseRemoteMessage() };
}

SyncOverview SyncOverview::from(const Domain::RepositorySnapshot& snapshot, const Domain::RepositorySyncState& state,
    const std::optional<QDateTime>& lastFetch, const QDateTime& now)
{
    // readFor stays null here, since only a plain reference to the snapshot is at hand.
    return SyncOverview { .state = state,
        .counts = Domain::SyncCounts::from(state, lastFetch, now),
        .target = Domain::SyncTarget::from(snapshot, state),
        .accounts = std::make_shared<SyncAccountSelection>(state.accounts),
        .message = state.message.value_or(QString()) };
}

SyncOverview SyncOverview::reading() const
{
    SyncOverview copy = *this;
    copy.message = readingMessage();
    return copy;
}

SyncOverview SyncOverview::fetched(const QDateTime& at) const
{
    if (!state)
        return *this;
    SyncOverview copy = *this;
    // The fetch time also serves as the current time, so the fetch counts as just made.
    copy.counts = Domain::SyncCounts::from(*state, at, at);
    return copy;
}

bool SyncOverview::canSynchronize() const
{
    // A selection without an account state counts as confirmed, so only a remote with one can be
    // held back by an unsaved choice.
    return state && state->canSynchronize() && (!accounts || accounts->isConfirmed());
}

} // namespace Orvo::Application

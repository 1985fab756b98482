/*
 * Keeps the list in memory next to a log of edits not yet written. An edit changes the list at
 * once and enters the log under a serial; saveAsync replays the log on the stored list inside the
 * store's update, drops what it wrote and rebuilds the list from the result. The coroutines hold
 * their own reference to the state, so it outlives the list object while they run.
 */
#include "Application/Catalog/RepositoryCatalogList.h"

#include "Domain/Paths/GitObjectId.h"

#include <algorithm>

namespace Orvo::Application {

using Domain::CancellationToken;
using Domain::RepositoryCatalogDocument;
using Domain::RepositoryEntry;

struct RepositoryCatalogList::State {
    struct Pending {
        quint64 serial = 0;
        Edit edit;
    };

    std::shared_ptr<IRepositoryCatalogStore> store;
    QList<RepositoryEntry> entries;
    // Oldest first; serials grow by one per edit.
    QList<Pending> pending;
    quint64 nextSerial = 1;
    bool loaded = false;

    QList<Edit> pendingEdits() const
    {
        QList<Edit> edits;
        edits.reserve(pending.size());
        for (const Pending& each : pending)
            edits.append(each.edit);
        return edits;
    }
};

RepositoryCatalogList::RepositoryCatalogList(std::shared_ptr<IRepositoryCatalogStore> store)
    : state_(std::make_shared<State>())
{
    state_->store = std::move(store);
}

const QList<RepositoryEntry>& RepositoryCatalogList::entries() const noexcept
{
    return state_->entries;
}

bool RepositoryCatalogList::isLoaded() const noexcept
{
    return state_->loaded;
}

// Just a report: addOrReplace appends beyond the capacity, so callers check this first.
bool RepositoryCatalogList::isFull() const noexcept
{
    return state_->entries.size() >= capacity;
}

int RepositoryCatalogList::pendingEdits() const noexcept
{
    return static_cast<int>(state_->pending.size());
}

QCoro::Task<> RepositoryCatalogList::ensureLoadedAsync(CancellationToken token)
{
    const std::shared_ptr<State> state = state_;
    if (!state->store || state->loaded)
        co_return;
    QCoro::Task<RepositoryCatalogDocument> loading = state->store->loadAsync(token);
    const RepositoryCatalogDocument stored = co_await std::move(loading);
    token.throwIfCancellationRequested();
    // A load that overlapped an earlier one keeps what the earlier one read and what was edited since.
    if (state->loaded)
        co_return;
    state->entries = stored.repositories.value_or(QList<RepositoryEntry>());
    state->loaded = true;
}

void RepositoryCatalogList::addOrReplace(const RepositoryEntry& entry)
{
    // The edit runs now and again on the stored list at save, so it owns a copy of the entry and
    // searches anew each time; the folder may stand at index 2 here and at 5, or nowhere, in the
    // store.
    edit([entry](QList<RepositoryEntry>& entries) {
        const qsizetype index = indexOf(entries, entry.path);
        if (index >= 0)
            entries[index] = entry;
        else
            entries.append(entry);
    });
}

void RepositoryCatalogList::remove(const QString& path)
{
    edit([path](QList<RepositoryEntry>& entries) {
        entries.removeIf([&path](const RepositoryEntry& entry) { return Domain::LocalPaths::same(entry.path, path); });
    });
}

void RepositoryCatalogList::replace(const RepositoryEntry& entry)
{
    edit([entry](QList<RepositoryEntry>& entries) {
        const qsizetype index = indexOf(entries, entry.path);
        // If another instance has removed the entry from the store, the replay does nothing and
        // the removal stands.
        if (index >= 0)
            entries[index] = entry;
    });
}

QCoro::Task<> RepositoryCatalogList::saveAsync(CancellationToken token)
{
    const std::shared_ptr<State> state = state_;
    if (!state->store)
        co_return;
    const QList<Edit> edits = state->pendingEdits();
    // Taken together with the edits, before the await. With serials 4 and 5 pending this is 5, so
    // an edit 6 made during the write stays in the log and is replayed on the written list below.
    // With nothing pending it is 0, below the first serial, and the save still brings in the
    // stored list.
    const quint64 lastSaved = state->pending.isEmpty() ? 0 : state->pending.last().serial;
    // Works on its own copy of the edits and not on the state, so what it writes matches
    // lastSaved.
    const IRepositoryCatalogStore::Change change = [edits](const RepositoryCatalogDocument& stored) {
        return RepositoryCatalogDocument { .repositories
            = changed(stored.repositories.value_or(QList<RepositoryEntry>()), edits) };
    };
    QCoro::Task<RepositoryCatalogDocument> updating = state->store->updateAsync(change, token);
    const RepositoryCatalogDocument written = co_await std::move(updating);
    // Only the edits this save wrote leave the log; an overlapping save may already have taken some of them.
    state->pending.removeIf([lastSaved](const State::Pending& each) { return each.serial <= lastSaved; });
    state->entries = changed(written.repositories.value_or(QList<RepositoryEntry>()), state->pendingEdits());
    state->loaded = true;
}

qsizetype RepositoryCatalogList::indexOf(const QList<RepositoryEntry>& entries, const QString& path)
{
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
        [&path](const RepositoryEntry& entry) { return Domain::LocalPaths::same(entry.path, path); });
    return found == entries.cend() ? -1 : found - entries.cbegin();
}

QList<RepositoryEntry> RepositoryCatalogList::changed(QList<RepositoryEntry> entries, const QList<Edit>& edits)
{
    for (const Edit& edit : edits)
        edit(entries);
    return entries;
}

void RepositoryCatalogList::edit(Edit edit)
{
    // Must run before the next line, which moves the edit into the log.
    edit(state_->entries);
    state_->pending.append(State::Pending { .serial = state_->nextSerial++, .edit = std::move(edit) });
}

} // namespace Orvo::Application

/*
 * Hides two unrelated store types, one file-backed and one in memory, behind a pair of type-erased
 * closures. The constructor picks the store once, and loads and saves afterwards run the same code
 * for either.
 */
#include "Desktop/Composition/LastRepositoryStorePort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

namespace {

// A template, so the two stores need no common base, only matching load and save calls.
template <typename Store> auto loadOf(std::shared_ptr<Store> store)
{
    return [store = std::move(store)](const Domain::CancellationToken& token) { return store->load(token); };
}

template <typename Store> auto saveOf(std::shared_ptr<Store> store)
{
    return [store = std::move(store)](const std::optional<QString>& path, const Domain::CancellationToken& token) {
        store->save(path, token);
    };
}

} // namespace

// The store is copied into both closures rather than moved, since a move into the first would
// leave the second with a null pointer.
LastRepositoryStorePort::LastRepositoryStorePort(std::shared_ptr<Infrastructure::LastRepositoryStore> store)
    : load_(loadOf(store))
    , save_(saveOf(store))
{
}

LastRepositoryStorePort::LastRepositoryStorePort(std::shared_ptr<Infrastructure::MemoryLastRepositoryStore> store)
    : load_(loadOf(store))
    , save_(saveOf(store))
{
}

QCoro::Task<Domain::LastRepositorySettings> LastRepositoryStorePort::loadAsync(Domain::CancellationToken token)
{
    // Copies the closure instead of capturing this, so a queued load does not depend on the port's
    // lifetime.
    return onThreadPool<Domain::LastRepositorySettings>([load = load_, token = std::move(token)] {
        token.throwIfCancellationRequested();
        return Domain::LastRepositorySettings { .lastRepository = load(token) };
    });
}

QCoro::Task<> LastRepositoryStorePort::saveAsync(
    Domain::LastRepositorySettings settings, Domain::CancellationToken token)
{
    return onThreadPool<void>([save = save_, settings = std::move(settings), token = std::move(token)] {
        // Checked when the work starts, so a save cancelled while queued never reaches the store.
        token.throwIfCancellationRequested();
        save(settings.lastRepository, token);
    });
}

} // namespace Orvo::Desktop

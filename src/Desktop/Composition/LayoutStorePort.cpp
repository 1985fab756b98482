/*
 * Moves layout loads and saves off the caller's thread; each job takes its own share of the store,
 * so it can finish after the port is gone.
 */
#include "Desktop/Composition/LayoutStorePort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

LayoutStorePort::LayoutStorePort(std::shared_ptr<Infrastructure::LayoutStore> store)
    : store_(std::move(store))
{
}

QCoro::Task<Domain::SavedLayout> LayoutStorePort::loadLayoutAsync(Domain::CancellationToken token)
{
    return onThreadPool<Domain::SavedLayout>([store = store_, token = std::move(token)] {
        // A job cancelled while it waited in the queue ends here, before the file is read.
        token.throwIfCancellationRequested();
        return store->load(token);
    });
}

QCoro::Task<> LayoutStorePort::saveAsync(Domain::SavedLayout layout, Domain::CancellationToken token)
{
    return onThreadPool<void>([store = store_, layout = std::move(layout), token = std::move(token)] {
        token.throwIfCancellationRequested();
        store->save(layout, token);
    });
}

} // namespace Orvo::Desktop

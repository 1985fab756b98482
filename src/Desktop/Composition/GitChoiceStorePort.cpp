/*
 * Loads and saves the git choice on the thread pool, converting between the store's bare
 * executable value and the application's settings record.
 */
#include "Desktop/Composition/GitChoiceStorePort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

GitChoiceStorePort::GitChoiceStorePort(std::shared_ptr<Infrastructure::GitChoiceStore> store)
    : store_(std::move(store))
{
}

QCoro::Task<Domain::GitChoiceSettings> GitChoiceStorePort::loadAsync(Domain::CancellationToken token)
{
    return onThreadPool<Domain::GitChoiceSettings>([store = store_, token = std::move(token)] {
        token.throwIfCancellationRequested();
        // Only executable is filled here and only executable is saved below, so a further field in
        // the record would be lost between the two.
        return Domain::GitChoiceSettings { .executable = store->load(token) };
    });
}

QCoro::Task<> GitChoiceStorePort::saveAsync(Domain::GitChoiceSettings settings, Domain::CancellationToken token)
{
    return onThreadPool<void>([store = store_, settings = std::move(settings), token = std::move(token)] {
        // Checked first, so that a save cancelled before it starts leaves the store untouched.
        token.throwIfCancellationRequested();
        store->save(settings.executable, token);
    });
}

} // namespace Orvo::Desktop

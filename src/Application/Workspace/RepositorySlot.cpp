/*
 * Ends a slot's life in a fixed order: generation, reads, then change source.
 */
#include "Application/Workspace/RepositorySlot.h"

#include <utility>

namespace Orvo::Application {

RepositorySlot::RepositorySlot(QString path)
    : lease_(std::move(path))
{
}

QCoro::Task<> RepositorySlot::retireAsync()
{
    lease_.advance();
    co_await coordinator_.disposeAsync();
    std::shared_ptr<IRepositoryChangeSource> source;
    {
        const std::lock_guard lock(sourceMutex_);
        // Copied out so that dispose runs without this lock held.
        source = changeSource_;
    }
    if (source)
        source->dispose();
}

} // namespace Orvo::Application

#include "Desktop/Composition/RepositoryWatcherPort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

namespace {

class ChangeSourcePort final : public Application::IRepositoryChangeSource {
public:
    explicit ChangeSourcePort(std::shared_ptr<Infrastructure::RepositoryChangeSource> source)
        : source_(std::move(source))
    {
        reads_.setMaxThreadCount(1);
    }
    // Disposing releases a waiting read, which the read's thread then ends before the source goes.
    ~ChangeSourcePort() override { source_->dispose(); }

    void signal(std::optional<QString> path) override { source_->signal(path); }

    QCoro::Task<Domain::RepositoryChange> readAsync(Domain::CancellationToken token) override
    {
        return onThreadPool<Domain::RepositoryChange>(
            reads_, [source = source_, token = std::move(token)] { return source->read(token); });
    }

    QCoro::Task<std::optional<std::uint64_t>> settleAsync() override
    {
        return onWriteThreads<std::optional<std::uint64_t>>([source = source_] { return source->settle(); });
    }

    QCoro::Task<std::optional<std::uint64_t>> settleUnheardSinceAsync(
        std::chrono::steady_clock::time_point since) override
    {
        return onWriteThreads<std::optional<std::uint64_t>>(
            [source = source_, since] { return source->settle(since); });
    }

    bool isPolling() const override { return source_->isPolling(); }
    void dispose() override { source_->dispose(); }

private:
    std::shared_ptr<Infrastructure::RepositoryChangeSource> source_;
    // The wait for the next batch, which lasts as long as the repository is quiet, on a thread of its own: on a
    // shared pool it would hold a thread others queue for.
    QThreadPool reads_;
};

} // namespace

RepositoryWatcherPort::RepositoryWatcherPort(std::shared_ptr<const Infrastructure::RepositoryWatcher> watcher)
    : watcher_(std::move(watcher))
{
}

std::shared_ptr<Application::IRepositoryChangeSource> RepositoryWatcherPort::watch(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot)
{
    return std::make_shared<ChangeSourcePort>(watcher_->watch(*snapshot));
}

std::shared_ptr<Application::IRepositoryChangeSource> RepositoryWatcherPort::watchSince(
    std::shared_ptr<const Domain::RepositorySnapshot> snapshot, std::chrono::system_clock::time_point readBegan)
{
    return std::make_shared<ChangeSourcePort>(watcher_->watch(*snapshot, readBegan));
}

} // namespace Orvo::Desktop

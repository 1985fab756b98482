#pragma once

#include "Application/Ports/Watching/IRepositoryWatcher.h"
#include "Infrastructure/Watching/RepositoryChangeSource.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the repository watcher to the application. A change source's wait for the next batch blocks a thread of the
// source's own while the repository is quiet, and its settle runs on the write threads, where the write that awaits
// it runs; the awaiting coroutine resumes on its own thread.
class RepositoryWatcherPort final : public Application::IRepositoryWatcher {
public:
    explicit RepositoryWatcherPort(std::shared_ptr<const Infrastructure::RepositoryWatcher> watcher);

    std::shared_ptr<Application::IRepositoryChangeSource> watch(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot) override;
    std::shared_ptr<Application::IRepositoryChangeSource> watchSince(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot,
        std::chrono::system_clock::time_point readBegan) override;

private:
    std::shared_ptr<const Infrastructure::RepositoryWatcher> watcher_;
};

} // namespace Orvo::Desktop

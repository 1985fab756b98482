#pragma once

// Following a repository with live refresh from a benchmark: the shell's workspace, or one whose watcher cannot tell
// what it heard, and the next update of the sequence.
#include "Application/Ports/Watching/IRepositoryWatcher.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "BenchSupport.h"
#include "Desktop/Composition/BranchReaderPort.h"
#include "Desktop/Composition/FileDiffReaderPort.h"
#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/HistoryReaderPort.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Desktop/Composition/RepositoryWatcherPort.h"
#include "Desktop/Composition/StashReaderPort.h"

#include <QCoroAsyncGenerator>

#include <memory>
#include <optional>
#include <utility>

namespace Orvo::Bench {

// The live refresh's next update, awaited from the paused sequence: everything the watcher heard meanwhile comes as
// one batch.
inline QCoro::Task<bool> nextUpdate(QCoro::AsyncGenerator<Application::RepositoryUpdate>& updates,
    std::optional<QCoro::AsyncGenerator<Application::RepositoryUpdate>::iterator>& position)
{
    if (!position)
        position.emplace(co_await updates.begin());
    else
        co_await ++*position;
    co_return *position != updates.end() && (**position).snapshot != nullptr;
}

// The shell's change sources without their count of heard changes: live refresh then reads the repository again
// after every write, as it did before a write's own final read could answer it.
class UncountedSource final : public Application::IRepositoryChangeSource {
public:
    explicit UncountedSource(std::shared_ptr<Application::IRepositoryChangeSource> real)
        : real_(std::move(real))
    {
    }
    void signal(std::optional<QString> path) override { real_->signal(std::move(path)); }
    QCoro::Task<Domain::RepositoryChange> readAsync(Domain::CancellationToken token) override
    {
        return real_->readAsync(std::move(token));
    }
    bool isPolling() const override { return real_->isPolling(); }
    void dispose() override { real_->dispose(); }

private:
    std::shared_ptr<Application::IRepositoryChangeSource> real_;
};

class UncountedWatcher final : public Application::IRepositoryWatcher {
public:
    std::shared_ptr<Application::IRepositoryChangeSource> watch(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot) override
    {
        return std::make_shared<UncountedSource>(shell().repositoryWatcher->watch(std::move(snapshot)));
    }
};

// The shell's workspace (counted), or one over the same ports whose watcher does not count.
inline Application::RepositoryWorkspace& liveWorkspace(bool counted)
{
    Desktop::ShellServices& shell = Bench::shell();
    if (counted)
        return *shell.workspace;
    static Application::RepositoryWorkspace uncounted(shell.repositoryReader, std::make_shared<UncountedWatcher>(),
        shell.fileDiffReader, shell.gitWriter, shell.historyReader, shell.gitSync, shell.gitSync, shell.branchReader,
        shell.stashReader);
    return uncounted;
}

} // namespace Orvo::Bench

#pragma once

// A repository workspace over the shell's real ports, with every git run logged, for the workspace tests. The only
// stand-in is the writer in front of the real one, which can hold a write open, or end it the way a faulty writer
// would; the watcher and the sync port in front of the real ones only keep what went through them.

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Ports/Git/IGitSyncReader.h"
#include "Application/Ports/Git/IGitSyncWriter.h"
#include "Application/Ports/Git/IGitWriter.h"
#include "Application/Ports/Watching/IRepositoryWatcher.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "Desktop/Composition/BranchReaderPort.h"
#include "Desktop/Composition/FileDiffReaderPort.h"
#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/HistoryReaderPort.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Desktop/Composition/RepositoryWatcherPort.h"
#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Composition/StashReaderPort.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Support/LoggingGit.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Orvo::Tests {

using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

// Runs this thread's events until the condition holds.
template <typename Condition> void spinUntil(Condition condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// The task's value; its failure is thrown.
template <typename T> T settledValue(QCoro::Task<T> task)
{
    Settled<T> settled = awaitOnThisThread(std::move(task));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
    return std::move(*settled.value);
}

inline QCoro::Task<bool> endedAsync(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// What a task that gives nothing ended with: none, or its failure.
inline std::exception_ptr failureOf(QCoro::Task<> task)
{
    return awaitOnThisThread(endedAsync(std::move(task))).failure;
}

// The failure's dynamic type and its text; empty when there was none.
inline std::pair<std::string, QString> described(const std::exception_ptr& failure)
{
    if (!failure)
        return {};
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::OrvoException& error) {
        return { typeid(error).name(), error.message() };
    } catch (const std::exception& error) {
        return { typeid(error).name(), QString::fromUtf8(error.what()) };
    }
}

template <typename Exception> std::string typeName()
{
    return typeid(Exception).name();
}

// In front of the real writer: passes each write on, or holds it open until released, or ends it as a writer would
// that stopped (a cancellation), failed unexpectedly, or left the repository unreadable.
class HeldWriter final : public Application::IGitWriter {
public:
    enum class Ending { Passed, Cancelled, Faulted, Unreadable };

    explicit HeldWriter(std::shared_ptr<Application::IGitWriter> real)
        : real_(std::move(real))
    {
    }

    // The next writes wait until release.
    void hold() { gate_ = std::make_shared<Application::AsyncCompletion>(); }
    void release() const
    {
        if (gate_)
            gate_->complete();
    }

    Ending ending = Ending::Passed;
    // Runs as each write enters.
    std::function<void()> onEnter;
    int entered = 0;

    QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token) override
    {
        ++entered;
        if (onEnter)
            onEnter();
        if (const std::shared_ptr<Application::AsyncCompletion> gate = gate_)
            co_await gate->waitAsync();
        switch (ending) {
        case Ending::Cancelled: throw Domain::OperationCanceledException();
        case Ending::Faulted: throw std::logic_error("the writer broke");
        case Ending::Unreadable: {
            const QString root = request.common().expected->root;
            QDir(root).rename(QStringLiteral(".git"), QStringLiteral("moved-away"));
            co_return Domain::GitWriteResult { .outcome = Domain::GitWriteOutcome::Succeeded,
                .message = QStringLiteral("Tag created.") };
        }
        case Ending::Passed: break;
        }
        co_return co_await real_->executeAsync(std::move(request), std::move(token));
    }

private:
    std::shared_ptr<Application::IGitWriter> real_;
    std::shared_ptr<Application::AsyncCompletion> gate_;
};

// In front of the real watcher: keeps every change source it started.
class RecordingWatcher final : public Application::IRepositoryWatcher {
public:
    explicit RecordingWatcher(std::shared_ptr<Application::IRepositoryWatcher> real)
        : real_(std::move(real))
    {
    }

    std::shared_ptr<Application::IRepositoryChangeSource> watch(Snapshot snapshot) override
    {
        std::shared_ptr<Application::IRepositoryChangeSource> source = real_->watch(std::move(snapshot));
        const std::lock_guard lock(mutex_);
        sources_.push_back(source);
        return source;
    }

    std::vector<std::shared_ptr<Application::IRepositoryChangeSource>> sources() const
    {
        const std::lock_guard lock(mutex_);
        return sources_;
    }

private:
    std::shared_ptr<Application::IRepositoryWatcher> real_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Application::IRepositoryChangeSource>> sources_;
};

// In front of the real sync ports: counts the synchronisation writes that ended, and can hold the first one open
// until released.
class CountingSync final : public Application::IGitSyncReader, public Application::IGitSyncWriter {
public:
    explicit CountingSync(std::shared_ptr<Desktop::GitSyncPorts> real)
        : real_(std::move(real))
    {
    }

    void holdFirst() { gate_ = std::make_shared<Application::AsyncCompletion>(); }
    void release() const
    {
        if (gate_)
            gate_->complete();
    }

    int started = 0;
    int ended = 0;

    QCoro::Task<Domain::RepositorySyncState> readAsync(Domain::RepositorySnapshot snapshot, QString remoteName,
        std::optional<QString> upstream, Domain::CancellationToken token) override
    {
        return real_->readAsync(std::move(snapshot), std::move(remoteName), std::move(upstream), std::move(token));
    }

    QCoro::Task<Domain::RepositorySyncState> recountAsync(Domain::RepositorySnapshot snapshot,
        Domain::RepositorySyncState state, Domain::CancellationToken token) override
    {
        return real_->recountAsync(std::move(snapshot), std::move(state), std::move(token));
    }

    QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token) override
    {
        const std::shared_ptr<Application::AsyncCompletion> gate = ++started == 1 ? gate_ : nullptr;
        if (gate)
            co_await gate->waitAsync();
        std::exception_ptr failure;
        Domain::GitWriteResult result;
        try {
            result = co_await real_->executeAsync(std::move(request), std::move(token));
        } catch (...) {
            failure = std::current_exception();
        }
        ++ended;
        if (failure)
            std::rethrow_exception(failure);
        co_return result;
    }

private:
    std::shared_ptr<Desktop::GitSyncPorts> real_;
    std::shared_ptr<Application::AsyncCompletion> gate_;
};

struct RigParts {
    // The diff, history, sync, branch and stash readers, the watcher and the writer; without them only the
    // repository reader.
    bool readers = true;
    bool writer = true;
};

// The shell's ports over a git that logs its runs, and a workspace over them.
class WorkspaceRig {
public:
    explicit WorkspaceRig(RigParts parts = {})
        : shell(Desktop::ShellServices::create(
            Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true }))
    {
        shell.gitExecutable->setPath(git.path());
        watcher = std::make_shared<RecordingWatcher>(shell.repositoryWatcher);
        writer = std::make_shared<HeldWriter>(shell.gitWriter);
        sync = std::make_shared<CountingSync>(shell.gitSync);
        Application::DefectSink sink
            = [defects = defects](std::exception_ptr failure) { defects->push_back(std::move(failure)); };
        if (parts.readers)
            workspace = std::make_unique<Application::RepositoryWorkspace>(shell.repositoryReader, watcher,
                shell.fileDiffReader, parts.writer ? writer : nullptr, shell.historyReader, sync, sync,
                shell.branchReader, shell.stashReader, std::move(sink));
        else
            workspace = std::make_unique<Application::RepositoryWorkspace>(shell.repositoryReader, nullptr, nullptr,
                parts.writer ? writer : nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, std::move(sink));
    }

    WorkspaceRig(const WorkspaceRig&) = delete;
    WorkspaceRig& operator=(const WorkspaceRig&) = delete;

    Snapshot open(const TestRepository& repository) const
    {
        Snapshot snapshot = settledValue(workspace->openAsync(repository.root(), {}));
        if (!snapshot)
            throw std::runtime_error("the repository did not open");
        return snapshot;
    }

    // The open repository's generation.
    qint64 generation() const { return workspace->state()->current()->lease().generation(); }

    LoggingGit git;
    Desktop::ShellServices shell;
    std::shared_ptr<RecordingWatcher> watcher;
    std::shared_ptr<HeldWriter> writer;
    std::shared_ptr<CountingSync> sync;
    std::shared_ptr<std::vector<std::exception_ptr>> defects = std::make_shared<std::vector<std::exception_ptr>>();
    std::unique_ptr<Application::RepositoryWorkspace> workspace;
};

// A tag on the snapshot's HEAD, planned on that snapshot.
inline Domain::GitWriteRequest tagRequest(const Snapshot& snapshot, const QString& name)
{
    return Domain::TagRequest { .common = { .expected = snapshot },
        .tag = { .name = name, .commit = snapshot->head.value_or(QString()) } };
}

} // namespace Orvo::Tests

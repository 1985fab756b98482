#pragma once

// An open repository's root over the shell's real ports and a real repository workspace, for the tests of the root
// and its writer. The only stand-in is the writer in front of the real one: it can report progress lines into the
// request's sink, hold a write open, and do something to the repository after the real write ended.

#include "Application/Coordination/AsyncCompletion.h"
#include "Application/Coordination/RequeryTarget.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Ports/Git/IGitWriter.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "Desktop/Composition/BranchReaderPort.h"
#include "Desktop/Composition/FileDiffReaderPort.h"
#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/HistoryReaderPort.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Composition/StashReaderPort.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Orvo::Tests {

using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

// Runs this thread's events until the condition holds.
template <typename Condition> void runEventsUntil(Condition condition)
{
    while (!condition()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
}

// The task's value; its failure is thrown.
template <typename T> T valueOf(QCoro::Task<T> task)
{
    Settled<T> settled = awaitOnThisThread(std::move(task));
    if (settled.failure)
        std::rethrow_exception(settled.failure);
    return std::move(*settled.value);
}

inline QCoro::Task<bool> ranAsync(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// In front of the real writer: reports its lines into the request's progress sink, may hold the write until
// released, and runs afterWrite once the real write ended.
class GateWriter final : public Application::IGitWriter {
public:
    explicit GateWriter(std::shared_ptr<Application::IGitWriter> real)
        : real_(std::move(real))
    {
    }

    void hold() { gate_ = std::make_shared<Application::AsyncCompletion>(); }
    void release() const
    {
        if (gate_)
            gate_->complete();
    }

    QStringList progressLines;
    std::function<void(const Domain::GitWriteRequest&)> afterWrite;
    int entered = 0;
    // The token of the last write that entered.
    Domain::CancellationToken token;

    QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken writeToken) override
    {
        ++entered;
        token = writeToken;
        if (const std::shared_ptr<Domain::IWriteProgress> progress = request.common().progress)
            for (const QString& line : progressLines)
                progress->report(line);
        if (const std::shared_ptr<Application::AsyncCompletion> gate = gate_)
            co_await gate->waitAsync();
        const Domain::GitWriteRequest written = request;
        Domain::GitWriteResult result = co_await real_->executeAsync(std::move(request), std::move(writeToken));
        if (afterWrite)
            afterWrite(written);
        co_return result;
    }

private:
    std::shared_ptr<Application::IGitWriter> real_;
    std::shared_ptr<Application::AsyncCompletion> gate_;
};

// Every signal of an object in the order raised: a property's notification as "name=value" (read when raised),
// any other signal by its name. Re-query passes of the commands appear as "requery".
class SignalLog final : public QObject, public Application::RequeryTarget {
    Q_OBJECT

public:
    explicit SignalLog(QObject& observed)
        : observed_(observed)
    {
        const QMetaObject& type = *observed.metaObject();
        const QMetaMethod record = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        for (int index = type.methodOffset(); index < type.methodCount(); ++index)
            if (type.method(index).methodType() == QMetaMethod::Signal)
                connect(&observed, type.method(index), this, record);
    }

    void notifyCanExecuteChanged() override { seen_.append(QStringLiteral("requery")); }

    // What was raised since the last take.
    QStringList take() { return std::exchange(seen_, {}); }

private slots:
    void record()
    {
        const QMetaObject& type = *observed_.metaObject();
        const QMetaMethod signal = type.method(senderSignalIndex());
        for (int index = type.propertyOffset(); index < type.propertyCount(); ++index) {
            const QMetaProperty property = type.property(index);
            if (property.notifySignalIndex() == senderSignalIndex()) {
                seen_.append(QString::fromLatin1(property.name()) + u'='
                    + (property.read(&observed_).toBool() ? QStringLiteral("true") : QStringLiteral("false")));
                return;
            }
        }
        seen_.append(QString::fromLatin1(signal.name()));
    }

private:
    QObject& observed_;
    QStringList seen_;
};

inline QCoro::Task<> appliedTo(Application::Repository* repository, Snapshot snapshot)
{
    repository->apply(std::move(snapshot));
    co_return;
}

// The shell's real ports, a real workspace over them, the application's status bar, and a root whose writer applies
// what a write left, as the session does.
class LiveRig {
public:
    LiveRig()
        : shell(Desktop::ShellServices::create(
            Desktop::ShellSettings { .applicationData = std::nullopt, .memorySecrets = true }))
    {
        shell.gitExecutable->setPath(realGit());
        writer = std::make_shared<GateWriter>(shell.gitWriter);
        workspace
            = std::make_shared<Application::RepositoryWorkspace>(shell.repositoryReader, nullptr, shell.fileDiffReader,
                writer, shell.historyReader, shell.gitSync, shell.gitSync, shell.branchReader, shell.stashReader);
        repository = makeRepository(workspace);
    }

    LiveRig(const LiveRig&) = delete;
    LiveRig& operator=(const LiveRig&) = delete;

    Application::RepositoryServices services(std::shared_ptr<Application::IRepositoryWorkspace> over) const
    {
        return { .workspace = std::move(over),
            .statusBar = statusBar,
            .dispatcher = shell.viewDispatcher,
            .defects = [defects = defects](std::exception_ptr failure) { defects->push_back(std::move(failure)); } };
    }

    // A root over the workspace (none: a root without one) whose writer applies to it.
    std::unique_ptr<Application::Repository> makeRepository(
        std::shared_ptr<Application::IRepositoryWorkspace> over) const
    {
        const bool hasWorkspace = over != nullptr;
        auto made = std::make_unique<Application::Repository>(services(std::move(over)), hasWorkspace);
        made->writer().setApplySnapshot(
            [root = made.get()](Snapshot snapshot) { return appliedTo(root, std::move(snapshot)); });
        return made;
    }

    // Opens the repository in the workspace and applies what it read.
    Snapshot open(const TestRepository& opened) const
    {
        Snapshot snapshot = valueOf(workspace->openAsync(opened.root(), {}));
        if (!snapshot)
            throw std::runtime_error("the repository did not open");
        repository->apply(snapshot);
        return snapshot;
    }

    // Reads the open repository again, applies it and ends the refresh.
    void refresh() const
    {
        const Snapshot snapshot = valueOf(workspace->refreshAsync({}));
        if (!snapshot)
            throw std::runtime_error("the repository was not read again");
        repository->apply(snapshot);
        repository->completeRefresh();
    }

    std::optional<Domain::GitWriteResult> write(Domain::GitWriteRequest request) const
    {
        return valueOf(repository->writer().runAsync(std::move(request)));
    }

    // Runs what the dispatcher was given before now.
    void runDispatched() const
    {
        valueOf(ranAsync(shell.viewDispatcher->invokeAsync([] {})));
    }

    Desktop::ShellServices shell;
    std::shared_ptr<GateWriter> writer;
    std::shared_ptr<Application::RepositoryWorkspace> workspace;
    std::shared_ptr<Application::StatusBarState> statusBar = std::make_shared<Application::StatusBarState>();
    std::shared_ptr<std::vector<std::exception_ptr>> defects = std::make_shared<std::vector<std::exception_ptr>>();
    std::unique_ptr<Application::Repository> repository;
};

// A commit of what is staged, planned on the snapshot.
inline Domain::GitWriteRequest commitRequest(const Snapshot& snapshot, const QString& message, bool amend = false)
{
    return Domain::CommitRequest { .common = { .expected = snapshot }, .message = message, .amend = amend };
}

} // namespace Orvo::Tests

#pragma once

// The shell's real ports over a settings folder of their own, a repository workspace over them and the status bar,
// for the tests of live refresh and the repository session.

#include "Application/Live/StatusBarState.h"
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
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Support/GitRunners.h"
#include "Support/TaskWaiting.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace Orvo::Tests {

// The real watcher, started on a folder that does not exist: the change source cannot watch and polls.
class UnwatchableWatcher final : public Application::IRepositoryWatcher {
public:
    explicit UnwatchableWatcher(std::shared_ptr<Application::IRepositoryWatcher> real)
        : real_(std::move(real))
    {
    }

    std::shared_ptr<Application::IRepositoryChangeSource> watch(
        std::shared_ptr<const Domain::RepositorySnapshot> snapshot) override
    {
        Domain::RepositorySnapshot elsewhere = *snapshot;
        elsewhere.root = missing_.path() + QStringLiteral("/gone");
        return real_->watch(std::make_shared<const Domain::RepositorySnapshot>(std::move(elsewhere)));
    }

private:
    std::shared_ptr<Application::IRepositoryWatcher> real_;
    QTemporaryDir missing_;
};

struct SessionRigOptions {
    bool polling = false;
};

// The shell as the application composes it, with its settings in a temporary application data folder.
class SessionRig {
public:
    explicit SessionRig(SessionRigOptions options = {})
        : shell(Desktop::ShellServices::create(
            Desktop::ShellSettings { .applicationData = data.path(), .memorySecrets = true }))
    {
        shell.gitExecutable->setPath(realGit());
        std::shared_ptr<Application::IRepositoryWatcher> watcher = shell.repositoryWatcher;
        if (options.polling)
            watcher = std::make_shared<UnwatchableWatcher>(watcher);
        workspace = std::make_shared<Application::RepositoryWorkspace>(shell.repositoryReader, watcher,
            shell.fileDiffReader, shell.gitWriter, shell.historyReader, shell.gitSync, shell.gitSync,
            shell.branchReader, shell.stashReader);
    }

    SessionRig(const SessionRig&) = delete;
    SessionRig& operator=(const SessionRig&) = delete;

    // The file that remembers the last repository.
    QString settingsFile() const { return data.path() + QStringLiteral("/Orvo/settings.json"); }

    QTemporaryDir data;
    Desktop::ShellServices shell;
    std::shared_ptr<Application::RepositoryWorkspace> workspace;
    std::shared_ptr<Application::StatusBarState> statusBar = std::make_shared<Application::StatusBarState>();
};

} // namespace Orvo::Tests

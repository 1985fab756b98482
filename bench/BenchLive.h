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
#include "Support/LoggingGit.h"

#include <QCoroAsyncGenerator>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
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

// Counts the git programs one round of ours starts, as "git_programs": two more rounds, untimed, each prepared first,
// through a logging git put in as the shell's git, and only the second counted (what the process learns of a git
// program once is not counted). ORVO_BENCH_RUNS prints the counted programs.
inline void countGitPrograms(
    benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& ours)
{
    const Tests::LoggingGit logging;
    Infrastructure::GitExecutable& executable = *shell().gitExecutable;
    const QString real = executable.path();
    executable.setPath(logging.path());
    for (int counted = 0; counted < 2; ++counted) {
        prepare();
        logging.clear();
        ours();
    }
    executable.setPath(real);
    const QStringList runs = logging.takeRuns();
    if (qEnvironmentVariableIsSet("ORVO_BENCH_RUNS")) {
        for (const QString& run : runs)
            std::fprintf(stderr, "git %s\n", qPrintable(run));
    }
    state.counters["git_programs"] = static_cast<double>(runs.size());
}

// One round of a write followed by live refresh, timed against raw git.
struct LiveRound {
    // Untimed, before each side; live refresh's update after it is taken. What it did, as a failure names it.
    std::function<void()> prepare;
    const char* prepared;
    // Our write, timed until live refresh has given the update that follows it. What it is, as a failure names it.
    std::function<void()> write;
    const char* written;
    // The raw side's commands, run in the repository in a session of its own; the watcher's quiet period of 300 ms is
    // waited after them, so both sides' wall time holds it once.
    QByteArray raw;
};

// Opens the repository in the workspace, follows it with live refresh and times the rounds in pairs against raw git;
// then counts the git programs of one round and closes the workspace, so its watcher is not left running beside the
// next benchmark's. A failure skips the benchmark with its text; otherwise the pairs are reported as ours_ms and
// raw_ms, with git_programs beside raw_git_programs (2: the raw write and its status).
inline void timeWithLiveRefresh(
    benchmark::State& state, Application::RepositoryWorkspace& workspace, const QString& root, const LiveRound& round)
{
    Domain::CancellationSource stop;
    Pairs pairs;
    try {
        valueOf(workspace.openAsync(root, {}));
        QCoro::AsyncGenerator<Application::RepositoryUpdate> updates = workspace.watchAsync(stop.token());
        std::optional<QCoro::AsyncGenerator<Application::RepositoryUpdate>::iterator> position;
        const auto updated = [&](const char* after) {
            if (!valueOf(nextUpdate(updates, position)))
                throw std::runtime_error(std::string("live refresh gave no ") + after);
        };
        updated("first update");
        const std::string afterPrepared = std::string("update after ") + round.prepared;
        const std::string afterWritten = std::string("update after ") + round.written;
        const auto prepare = [&] {
            round.prepare();
            updated(afterPrepared.c_str());
        };
        const auto ours = [&] {
            round.write();
            updated(afterWritten.c_str());
        };
        const QByteArray raw = "cd '" + QFile::encodeName(root) + "' && " + round.raw;
        for (auto _ : state)
            pairs.time(state, prepare, ours, [&] {
                if (runRaw(raw) != 0)
                    throw std::runtime_error("raw git failed: " + round.raw.toStdString());
                QThread::msleep(300);
            });
        countGitPrograms(state, prepare, ours);
        stop.cancel();
        while (valueOf(nextUpdate(updates, position))) { }
        finish(workspace.closeAsync());
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    pairs.report(state, "ours_ms", "raw_ms");
    state.counters["raw_git_programs"] = 2;
}

} // namespace Orvo::Bench

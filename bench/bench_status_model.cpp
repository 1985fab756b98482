// The status model over real repositories: planning the list edits of an incremental update and the longest turn of
// the UI thread while they are applied (10, 1,000 and 50,000 changed rows of a 100,000-row list); the first show of
// 100,000 rows (open and full show) against the raw status command; and a stage and a commit through the model (each
// verified by a fresh read and shown by edits) against the raw add, commit and status commands. The raw commands run
// in a session of their own, as Orvo starts git; every benchmark reports its CPU time (this process and the programs
// it waited for) as "cpu_ms".
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Live/StatusModel.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "BenchSupport.h"
#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Status/StatusDelta.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

using namespace Orvo;
using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
using Bench::finish;
using Bench::shell;
using Bench::valueOf;

namespace {

QString missingRoot;

// The UI thread's dispatcher, timing every action it runs.
class TimedDispatcher final : public Application::IViewDispatcher {
public:
    QCoro::Task<> invokeAsync(std::function<void()> action) override
    {
        std::function<void()> timed = [this, action = std::move(action)] {
            QElapsedTimer timer;
            timer.start();
            action();
            longest = std::max(longest, timer.nsecsElapsed());
            ++turns;
        };
        return real_.invokeAsync(std::move(timed));
    }

    qint64 longest = 0;
    int turns = 0;

private:
    Desktop::ViewDispatcher real_;
};

// The 100,000 rows of the repository whose committed files are all missing.
const Snapshot& missingSnapshot()
{
    static const Snapshot snapshot = valueOf(shell().workspace->openAsync(missingRoot, {}));
    return snapshot;
}

// The snapshot with `changes` rows changed, spread over the list: every other one shows a modification instead of
// a deletion, the rest are gone.
Snapshot changedSnapshot(int changes)
{
    Domain::RepositorySnapshot changed = *missingSnapshot();
    const qsizetype step = changed.files.size() / changes;
    QList<Domain::FileStatus> files;
    files.reserve(changed.files.size());
    for (qsizetype row = 0; row < changed.files.size(); ++row) {
        if (row % step != 0 || row / step >= changes) {
            files.append(changed.files[row]);
            continue;
        }
        if ((row / step) % 2 == 0) {
            Domain::FileStatus modified = changed.files[row];
            modified.worktree = u'M';
            files.append(modified);
        }
    }
    changed.files = files;
    return std::make_shared<const Domain::RepositorySnapshot>(std::move(changed));
}

// What the thread pool computes for an incremental update: both sides sorted and both plans.
void statusPlanning(benchmark::State& state)
{
    const auto changes = static_cast<int>(state.range(0));
    const QList<Domain::FileStatus> shown = Domain::StatusDelta::ordered(missingSnapshot()->files, false);
    const QList<Domain::FileStatus> shownStaged = Domain::StatusDelta::ordered(missingSnapshot()->files, true);
    const Snapshot next = changedSnapshot(changes);
    qsizetype edits = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto staged = Domain::StatusDelta::plan(shownStaged, Domain::StatusDelta::ordered(next->files, true));
        const auto unstaged = Domain::StatusDelta::plan(shown, Domain::StatusDelta::ordered(next->files, false));
        edits = staged.size() + unstaged.size();
        benchmark::DoNotOptimize(edits);
    }
    state.counters["edits"] = static_cast<double>(edits);
}

// The whole incremental update through the model; the longest UI-thread turn as a counter.
void statusUpdate(benchmark::State& state)
{
    const auto changes = static_cast<int>(state.range(0));
    const auto dispatcher = std::make_shared<TimedDispatcher>();
    Application::Repository root(Application::RepositoryServices { .workspace = nullptr,
                                     .statusBar = std::make_shared<Application::StatusBarState>(),
                                     .dispatcher = dispatcher },
        false);
    const Snapshot next = changedSnapshot(changes);
    qint64 longest = 0;
    int turns = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        finish(root.status().showAsync(missingSnapshot(), false, {}, {}, Domain::SnapshotChange::everything()));
        dispatcher->longest = 0;
        dispatcher->turns = 0;
        cpu.resume();
        finish(root.status().showAsync(next, true, {}, {}, Domain::SnapshotChange::everything()));
        longest = std::max(longest, dispatcher->longest);
        turns = dispatcher->turns;
    }
    state.counters["longest_ui_turn_ms"] = static_cast<double>(longest) / 1e6;
    state.counters["ui_turns"] = turns;
    state.counters["rows"] = static_cast<double>(root.status().unstaged().count());
}

// Opening the repository of 100,000 missing files and showing its rows in full.
void statusFirstShow(benchmark::State& state)
{
    Application::Repository root(Application::RepositoryServices { .workspace = shell().workspace,
                                     .statusBar = std::make_shared<Application::StatusBarState>(),
                                     .dispatcher = std::make_shared<Desktop::ViewDispatcher>() },
        true);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const Snapshot snapshot = valueOf(shell().workspace->openAsync(missingRoot, {}));
        finish(root.status().showAsync(
            snapshot, false, {}, [&] { root.apply(snapshot); }, Domain::SnapshotChange::everything()));
    }
    state.counters["rows"] = static_cast<double>(root.status().unstaged().count());
}

void rawStatus(benchmark::State& state)
{
    const QByteArray command = "cd '" + missingRoot.toLocal8Bit() + "' && git status --porcelain=v2 -z > /dev/null";
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Bench::runRaw(command) != 0) {
            state.SkipWithError("git status failed");
            break;
        }
    }
}

// A repository of 1,000 committed files.
const Tests::TestRepository& smallRepository()
{
    static const Tests::TestRepository repository = [] {
        Tests::TestRepository made;
        for (int file = 0; file < 1000; ++file)
            made.write(QStringLiteral("d%1/f%2.txt").arg(file / 100).arg(file), "line\n");
        made.commitAll("first");
        return made;
    }();
    return repository;
}

void statusStageAndCommit(benchmark::State& state)
{
    const Tests::TestRepository& repository = smallRepository();
    Application::Repository root(Application::RepositoryServices { .workspace = shell().workspace,
                                     .statusBar = std::make_shared<Application::StatusBarState>(),
                                     .dispatcher = std::make_shared<Desktop::ViewDispatcher>() },
        true);
    Application::StatusModel& status = root.status();
    root.writer().setApplySnapshot([&root](Snapshot snapshot) {
        return root.status().showAsync(
            snapshot, true, {}, [&root, snapshot] { root.apply(snapshot); }, Domain::SnapshotChange::everything());
    });
    const Snapshot opened = valueOf(shell().workspace->openAsync(repository.root(), {}));
    finish(status.showAsync(
        opened, false, {}, [&] { root.apply(opened); }, Domain::SnapshotChange::everything()));
    static int round = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        repository.write("d0/f0.txt", QByteArray::number(++round) + "\n");
        const Snapshot changed = valueOf(shell().workspace->refreshAsync({}));
        finish(status.showAsync(
            changed, true, {}, [&] { root.apply(changed); }, Domain::SnapshotChange::everything()));
        cpu.resume();
        const auto staged = valueOf(status.stageAsync(status.unstaged().rows()));
        const auto committed = valueOf(status.commitAsync(QStringLiteral("round %1").arg(round)));
        if (!staged || !committed || committed->outcome != Domain::GitWriteOutcome::Succeeded) {
            state.SkipWithError("the stage or the commit failed");
            break;
        }
    }
}

void rawStageAndCommit(benchmark::State& state)
{
    const Tests::TestRepository& repository = smallRepository();
    const QByteArray command = "cd '" + repository.root().toLocal8Bit()
        + "' && git add d0/f0.txt && git commit -q -m raw && git status --porcelain=v2 -z > /dev/null";
    static int round = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        repository.write("d0/f0.txt", "raw " + QByteArray::number(++round) + "\n");
        cpu.resume();
        if (Bench::runRaw(command) != 0) {
            state.SkipWithError("git add and commit failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(statusPlanning)->Arg(10)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(statusUpdate)->Arg(10)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(rawStatus)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(statusFirstShow)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(rawStageAndCommit)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(statusStageAndCommit)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The fixture lives in the user's cache folder, found before the test environment moves HOME.
    missingRoot = Tests::repositoryWithMissingFiles(100000);
    Tests::installTestEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The workspace ends before the application object.
    finish(shell().workspace->disposeAsync());
    return 0;
}

// Stashing ten changed files and applying the stash again through the repository workspace (validation, write state,
// the stash writer's own proofs, and the fresh read that ends every write and is the snapshot shown after it), in a
// generated repository of 10,000 tracked files (and 500 untracked ones), against raw git:
// - push_and_apply: our push and apply, each with its fresh read, against raw "git stash push", "git stash apply" and
//   one "git status" (status_after_each=0), or a "git status" after each of the two writes (status_after_each=1);
// - push: our push against raw "git stash push" and "git status";
// - apply: our apply against raw "git stash apply" and "git status";
// - apply_with_live_refresh: our apply while live refresh follows the repository, until its update after the write,
//   against raw "git stash apply", "git status" and the watcher's quiet period.
// Both sides are timed back to back in alternating order, each prepared alike beforehand (no stash, the ten files
// changed, for ours the snapshot the write is planned on); the raw side runs in a session of its own, as Orvo starts
// git, and its stash commands are the writer's own (not quiet: "git stash apply" then shows the status it ends with,
// as it does for a user and for the writer). Reported: the medians of wall and CPU time of both sides and of their
// ratios, and the git programs one round of ours starts (counted through a logging git, untimed; ORVO_BENCH_RUNS set
// prints them) next to the raw side's.
#include "BenchLive.h"
#include "BenchSupport.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Support/LargeRepository.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace Orvo;
using Bench::valueOf;
using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

namespace {

constexpr int trackedFiles = 10000;
constexpr int changedFiles = 10;

// The repository of the process, made on first use in a folder of its own, since the benchmark writes to it.
const QString& repository()
{
    static QTemporaryDir folder;
    static const QString root = [] {
        const QString made = folder.filePath(QStringLiteral("stash"));
        Tests::makeLargeRepositoryAt(made, trackedFiles, trackedFiles / 20);
        return made;
    }();
    return root;
}

QString changedPath(int index)
{
    return QStringLiteral("src%1/mod%2/file%3.txt")
        .arg(index / 10000, 2, 10, QLatin1Char('0'))
        .arg((index / 100) % 100, 2, 10, QLatin1Char('0'))
        .arg(index, 6, 10, QLatin1Char('0'));
}

// No stash, and the ten files changed (the same change every round).
void prepareChanges(const QString& root)
{
    Tests::TestRepository::runGit(root, { QStringLiteral("stash"), QStringLiteral("clear") });
    for (int index = 0; index < changedFiles; ++index) {
        QFile file(root + u'/' + changedPath(index * (trackedFiles / changedFiles)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("hello\nchanged\n") != 14)
            throw std::runtime_error("cannot change a tracked file");
    }
}

// The status a client shows after a write: the one the snapshot reader asks for.
const QByteArray rawStatus = "git -c status.showUntrackedFiles=all status --porcelain=v2 -z --ignore-submodules=none "
                             "--branch --no-ahead-behind >/dev/null";

void runRaw(const QString& root, const QByteArray& commands)
{
    if (Bench::runRaw("cd '" + QFile::encodeName(root) + "' && " + commands) != 0)
        throw std::runtime_error("raw git failed: " + commands.toStdString());
}

Domain::GitWriteRequest stashRequest(const Snapshot& planned, Domain::StashAction action, std::optional<QString> id)
{
    return Domain::StashRequest {
        .common = { .expected = planned }, .stash = { .id = std::move(id) }, .action = action
    };
}

// Writes through the workspace and checks that the write succeeded with a snapshot shown after it.
Snapshot written(Domain::GitWriteRequest request)
{
    const Domain::GitWriteResult result = valueOf(Bench::shell().workspace->writeAsync(std::move(request), {}));
    if (result.outcome != Domain::GitWriteOutcome::Succeeded || !result.snapshot)
        throw std::runtime_error("the stash write did not succeed: " + result.message.toStdString());
    return result.snapshot;
}

Snapshot push(const Snapshot& planned)
{
    return written(stashRequest(planned, Domain::StashAction::Push, std::nullopt));
}

Snapshot apply(const Snapshot& planned)
{
    if (!planned->stashHead)
        throw std::runtime_error("the snapshot after the push names no stash");
    return written(stashRequest(planned, Domain::StashAction::Apply, planned->stashHead));
}

enum class Work { PushAndApply, Push, Apply };

// Before each side: no stash and the ten files changed; for an apply, those changes stashed and the working tree
// clean. Ours is planned on the snapshot read then.
Snapshot prepare(const QString& root, Work work)
{
    prepareChanges(root);
    if (work == Work::Apply)
        runRaw(root, "git stash push -q");
    return valueOf(Bench::shell().workspace->refreshAsync({}));
}

void ours(const Snapshot& planned, Work work)
{
    if (work == Work::Apply) {
        apply(planned);
        return;
    }
    const Snapshot pushed = push(planned);
    if (work == Work::PushAndApply)
        apply(pushed);
}

// The raw commands of the work, and how many git programs they start.
std::pair<QByteArray, int> rawCommands(Work work, bool statusAfterEach)
{
    switch (work) {
    case Work::PushAndApply:
        if (statusAfterEach)
            return { "git stash push >/dev/null && " + rawStatus + " && git stash apply >/dev/null && " + rawStatus,
                4 };
        return { "git stash push >/dev/null && git stash apply >/dev/null && " + rawStatus, 3 };
    case Work::Push: return { "git stash push >/dev/null && " + rawStatus, 2 };
    case Work::Apply: break;
    }
    return { "git stash apply >/dev/null && " + rawStatus, 2 };
}

// The git programs one round of ours starts, counted through a logging git put in as the shell's git, after one
// round through it (what the process learns of a git program once is not counted).
int gitPrograms(const QString& root, Work work)
{
    const Tests::LoggingGit logging;
    Infrastructure::GitExecutable& executable = *Bench::shell().gitExecutable;
    const QString real = executable.path();
    executable.setPath(logging.path());
    QStringList runs;
    try {
        ours(prepare(root, work), work);
        const Snapshot planned = prepare(root, work);
        logging.clear();
        ours(planned, work);
        runs = logging.takeRuns();
    } catch (...) {
        executable.setPath(real);
        throw;
    }
    executable.setPath(real);
    if (qEnvironmentVariableIsSet("ORVO_BENCH_RUNS")) {
        for (const QString& run : runs)
            std::fprintf(stderr, "git %s\n", qPrintable(run));
    }
    return static_cast<int>(runs.size());
}

void stash(benchmark::State& state, Work work)
{
    const QString& root = repository();
    const bool statusAfterEach = state.range(0) != 0;
    const auto [raw, rawPrograms] = rawCommands(work, statusAfterEach);
    Bench::Pairs pairs;
    try {
        valueOf(Bench::shell().workspace->openAsync(root, {}));
        Snapshot planned;
        for (auto _ : state)
            pairs.time(
                state, [&] { planned = prepare(root, work); }, [&] { ours(planned, work); },
                [&] { runRaw(root, raw); });
        state.counters["git_programs"] = gitPrograms(root, work);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    pairs.report(state, "ours_ms", "raw_ms");
    state.counters["raw_git_programs"] = rawPrograms;
    prepareChanges(root);
}

// A stash apply through the workspace while live refresh follows the repository, until live refresh has given the
// update that follows the write (a full re-read, or the writer's own final read when the watcher heard nothing after
// that read began), against raw "git stash apply" and "git status". Both sides' wall time holds the watcher's quiet
// period of 300 ms once; the CPU time and the git programs show what the update costs. The argument: 1 for the
// shell's watcher, 0 for one that cannot tell what it heard (every update a full re-read).
void applyWithLiveRefresh(benchmark::State& state)
{
    const QString& root = repository();
    Application::RepositoryWorkspace& workspace = Bench::liveWorkspace(state.range(0) != 0);
    Snapshot planned;
    Bench::timeWithLiveRefresh(state, workspace, root,
        Bench::LiveRound {
            // The ten changes stashed by raw git.
            .prepare =
                [&] {
                    prepareChanges(root);
                    runRaw(root, "git stash push -q");
                    planned = valueOf(workspace.refreshAsync({}));
                },
            .prepared = "the raw stash",
            .write =
                [&] {
                    if (!planned->stashHead)
                        throw std::runtime_error("the snapshot after the raw stash names no stash");
                    const Domain::GitWriteResult result = valueOf(workspace.writeAsync(
                        stashRequest(planned, Domain::StashAction::Apply, planned->stashHead), {}));
                    if (result.outcome != Domain::GitWriteOutcome::Succeeded || !result.snapshot)
                        throw std::runtime_error("the stash apply did not succeed: " + result.message.toStdString());
                },
            .written = "the apply",
            .raw = "git stash apply >/dev/null && " + rawStatus,
        });
    prepareChanges(root);
}

} // namespace

BENCHMARK_CAPTURE(stash, push_and_apply, Work::PushAndApply)
    ->ArgName("status_after_each")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(stash, push, Work::Push)
    ->ArgName("status_after_each")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);
BENCHMARK_CAPTURE(stash, apply, Work::Apply)
    ->ArgName("status_after_each")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

BENCHMARK(applyWithLiveRefresh)
    ->ArgName("counted")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// The workspace's coroutines resume on an event loop, which needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Made before the test environment moves HOME, like the cached repositories of the other benchmarks.
    repository();
    Tests::installTestEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The workspace ends before the application object.
    Bench::finish(Bench::shell().workspace->disposeAsync());
    return 0;
}

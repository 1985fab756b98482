// Staging one file and committing it, in generated repositories of 10,000 and 100,000 files:
// - through the repository workspace, as the application writes: each write through the router (validation, write
//   state, index transaction on a private index, the writer's proofs, publishing) and then the fresh read that ends
//   every write and is the snapshot shown after it, the commit planned on the stage's snapshot; against raw "git add",
//   "git status", "git commit" and "git status", the status a client runs to show each write's result;
// - through the router alone against raw "git add" + "git commit" and one "git status"; between our stage and our
//   commit, untimed, the repository is read again, as the commit is planned on what the stage left.
// And staging one hunk through the router against raw "git apply --cached" and "git status". Both sides are timed back
// to back in alternating order, so the ratio is taken between neighbours on a machine whose load changes; the raw side
// runs in a session of its own, as Orvo starts git. Reported: medians of wall and CPU time of both sides and of their
// ratios, and the git programs one round of ours starts. The repository's branch, index and files are put back after
// each benchmark.
#include "BenchLive.h"
#include "BenchSupport.h"
#include "Desktop/Composition/BranchReaderPort.h"
#include "Desktop/Composition/FileDiffReaderPort.h"
#include "Desktop/Composition/GitSyncPorts.h"
#include "Desktop/Composition/GitWriterPort.h"
#include "Desktop/Composition/HistoryReaderPort.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Desktop/Composition/RepositoryWatcherPort.h"
#include "Desktop/Composition/StashReaderPort.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <QCoroAsyncGenerator>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;
using Snapshot = std::shared_ptr<const RepositorySnapshot>;

namespace {

const QString benchFile = QStringLiteral("orvo-bench-commit.txt");
// A tracked file of the generated repositories, which holds "hello\n".
const QString hunkFile = QStringLiteral("src00/mod00/file000000.txt");

// The generated repository of that many tracked files (and a twentieth as many untracked ones), found through the
// user's cache folder before the fixed test identity and home are installed for the commits.
QString preparedRepository(int files)
{
    static const std::map<int, QString> roots = [] {
        std::map<int, QString> found;
        for (const int size : { 10000, 100000 })
            found[size] = Orvo::Tests::largeRepository(size, size / 20);
        Orvo::Tests::installTestEnvironment();
        return found;
    }();
    return roots.at(files);
}

// What a client runs after a write to show its result: the status the snapshot reader asks for.
const QByteArray rawStatus = "git -c status.showUntrackedFiles=all status --porcelain=v2 -z --ignore-submodules=none "
                             "--branch --no-ahead-behind >/dev/null";

void runRaw(const QString& root, const QByteArray& commands)
{
    if (Orvo::Bench::runRaw("cd '" + QFile::encodeName(root) + "' && " + commands) != 0)
        throw std::runtime_error("raw git failed: " + commands.toStdString());
}

// The hunk file with one line added, different in every round.
void writeHunk(const QString& root, int round)
{
    QFile file(root + QLatin1Char('/') + hunkFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("hello\nround " + QByteArray::number(round) + "\n");
}

// The working change of the hunk file as a patch of its one hunk.
QByteArray hunkPatch(const QString& root)
{
    return TestRepository::runGit(root, { "diff", "--no-color", "--no-ext-diff", "--", hunkFile }).standardOutput;
}

void writeChange(const QString& root, int round)
{
    QFile file(root + QLatin1Char('/') + benchFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(round) + "\n");
}

// Puts the branch, the index and the working tree back where the benchmark found them.
class Restore {
public:
    explicit Restore(QString root)
        : root_(std::move(root))
        , head_(TestRepository::runGit(root_, { "rev-parse", "HEAD" }).text())
    {
    }
    ~Restore()
    {
        TestRepository::runGit(root_, { "reset", "-q", "--mixed", head_ });
        TestRepository::runGit(root_, { "checkout", "-q", "--", hunkFile });
        QFile::remove(root_ + QLatin1Char('/') + benchFile);
    }

private:
    QString root_;
    QString head_;
};

// A git that logs each start to a file before it runs the real one, to count the processes of one write.
struct CountingGit {
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("starts.log"));
    QString program = dir.filePath(QStringLiteral("git"));

    CountingGit()
    {
        Orvo::Tests::makeExecutable(program,
            "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(log) + "'\nexec '"
                + QFile::encodeName(Orvo::Tests::realGit()) + "' \"$@\"\n");
    }

    int starts() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }
};

GitWriteResult stageAndCommit(const GitWriteRouter& router, CliRepositoryReader& reader, const QString& root,
    const std::shared_ptr<const RepositorySnapshot>& before, Orvo::Bench::Pairs::Pause* pause)
{
    const GitWriteResult staged = router.execute(
        StageRequest { .common = { .expected = before }, .paths = { GitPath::fromText(benchFile) } }, {});
    if (staged.outcome != GitWriteOutcome::Succeeded)
        return staged;
    if (pause)
        pause->pause();
    auto afterStaging = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
    if (pause)
        pause->resume();
    return router.execute(
        CommitRequest { .common = { .expected = afterStaging }, .message = QStringLiteral("Bench") }, {});
}

// Our stage and commit against raw "git add", "git commit" and "git status".
void stageAndCommit(benchmark::State& state)
{
    const QString root = preparedRepository(int(state.range(0)));
    const Restore restore(root);
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    int round = 0;
    std::shared_ptr<const RepositorySnapshot> before;
    Orvo::Bench::Pairs pairs;
    try {
        for (auto _ : state)
            pairs.time(
                state,
                [&] {
                    writeChange(root, ++round);
                    before = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
                },
                [&](Orvo::Bench::Pairs::Pause& pause) {
                    const GitWriteResult committed = stageAndCommit(router, reader, root, before, &pause);
                    if (committed.outcome != GitWriteOutcome::Succeeded)
                        throw std::runtime_error(committed.message.toStdString());
                },
                [&] {
                    runRaw(root, "git add -- '" + benchFile.toUtf8() + "' && git commit -q -m Bench && " + rawStatus);
                });
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    pairs.report(state, "ours_ms", "raw_ms");

    // One more round, untimed, through a counting git.
    const CountingGit counting;
    const GitWriteRouter countedRouter(processRunner(counting.program));
    writeChange(root, ++round);
    before = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
    stageAndCommit(countedRouter, reader, root, before, nullptr);
    state.counters["git_programs"] = counting.starts();
    state.counters["raw_git_programs"] = 3;
}
BENCHMARK(stageAndCommit)
    ->ArgName("files")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

Snapshot writtenThroughTheWorkspace(GitWriteRequest request)
{
    const GitWriteResult result
        = Orvo::Bench::valueOf(Orvo::Bench::shell().workspace->writeAsync(std::move(request), {}));
    if (result.outcome != GitWriteOutcome::Succeeded || !result.snapshot)
        throw std::runtime_error("the write did not succeed: " + result.message.toStdString());
    return result.snapshot;
}

// Our stage and commit through the workspace, each with the fresh read shown after it, against raw "git add", "git
// status", "git commit" and "git status".
void stageAndCommitThroughTheWorkspace(benchmark::State& state)
{
    const QString root = preparedRepository(int(state.range(0)));
    const Restore restore(root);
    Orvo::Application::RepositoryWorkspace& workspace = *Orvo::Bench::shell().workspace;
    int round = 0;
    Snapshot before;
    const auto ours = [&] {
        const Snapshot staged = writtenThroughTheWorkspace(
            StageRequest { .common = { .expected = before }, .paths = { GitPath::fromText(benchFile) } });
        writtenThroughTheWorkspace(
            CommitRequest { .common = { .expected = staged }, .message = QStringLiteral("Bench") });
    };
    const auto prepare = [&] {
        writeChange(root, ++round);
        before = Orvo::Bench::valueOf(workspace.refreshAsync({}));
    };
    Orvo::Bench::Pairs pairs;
    try {
        Orvo::Bench::valueOf(workspace.openAsync(root, {}));
        for (auto _ : state)
            pairs.time(state, prepare, ours, [&] {
                runRaw(root,
                    "git add -- '" + benchFile.toUtf8() + "' && " + rawStatus + " && git commit -q -m Bench && "
                        + rawStatus);
            });
        Orvo::Bench::countGitPrograms(state, prepare, ours);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    pairs.report(state, "ours_ms", "raw_ms");
    state.counters["raw_git_programs"] = 4;
}
BENCHMARK(stageAndCommitThroughTheWorkspace)
    ->ArgName("files")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

Snapshot writtenThrough(Orvo::Application::RepositoryWorkspace& workspace, GitWriteRequest request)
{
    const GitWriteResult result = Orvo::Bench::valueOf(workspace.writeAsync(std::move(request), {}));
    if (result.outcome != GitWriteOutcome::Succeeded || !result.snapshot)
        throw std::runtime_error("the write did not succeed: " + result.message.toStdString());
    return result.snapshot;
}

// A commit through the workspace while live refresh follows the repository, until live refresh has given the update
// that follows the write (what the write changed: a full re-read, or the write's own final read when the watcher
// heard nothing after it began), against raw "git commit" and "git status". Both sides' wall time holds the watcher's
// quiet period of 300 ms once; the CPU time and the git programs show what the update costs. The second argument: 1
// for the shell's watcher, 0 for one that cannot tell what it heard (every update a full re-read).
void commitWithLiveRefresh(benchmark::State& state)
{
    const QString root = preparedRepository(int(state.range(0)));
    const Restore restore(root);
    Orvo::Application::RepositoryWorkspace& workspace = Orvo::Bench::liveWorkspace(state.range(1) != 0);
    int round = 0;
    Snapshot staged;
    Orvo::Bench::timeWithLiveRefresh(state, workspace, root,
        Orvo::Bench::LiveRound {
            .prepare =
                [&] {
                    writeChange(root, ++round);
                    const Snapshot before = Orvo::Bench::valueOf(workspace.refreshAsync({}));
                    staged = writtenThrough(workspace,
                        StageRequest { .common = { .expected = before }, .paths = { GitPath::fromText(benchFile) } });
                },
            .prepared = "staging",
            .write =
                [&] {
                    writtenThrough(workspace,
                        CommitRequest { .common = { .expected = staged }, .message = QStringLiteral("Bench") });
                },
            .written = "the commit",
            .raw = "git commit -q -m Bench && " + rawStatus,
        });
}
BENCHMARK(commitWithLiveRefresh)
    ->ArgNames({ "files", "counted" })
    ->Args({ 10000, 0 })
    ->Args({ 10000, 1 })
    ->Args({ 100000, 0 })
    ->Args({ 100000, 1 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// Our hunk staging against raw "git apply --cached" and "git status".
void stageHunk(benchmark::State& state)
{
    const QString root = preparedRepository(int(state.range(0)));
    const Restore restore(root);
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    int round = 0;
    QByteArray patch;
    std::optional<PatchRequest> request;
    const auto prepare = [&] {
        TestRepository::runGit(root, { "reset", "-q", "--", hunkFile });
        writeHunk(root, ++round);
        patch = hunkPatch(root);
        request = PatchRequest { .common
            = { .expected = std::make_shared<const RepositorySnapshot>(reader.read(root, {})) },
            .path = GitPath::fromText(hunkFile),
            .patch = QString::fromUtf8(patch),
            .action = PatchAction::Stage };
    };
    Orvo::Bench::Pairs pairs;
    try {
        for (auto _ : state)
            pairs.time(
                state, prepare,
                [&](Orvo::Bench::Pairs::Pause&) {
                    const GitWriteResult staged = router.execute(*request, {});
                    if (staged.outcome != GitWriteOutcome::Succeeded)
                        throw std::runtime_error(staged.message.toStdString());
                },
                [&] {
                    const auto applied
                        = TestRepository::runGit(root, { "apply", "--cached", "--whitespace=nowarn", "-" }, patch);
                    if (applied.exitCode != 0)
                        throw std::runtime_error("git apply failed");
                    runRaw(root, rawStatus);
                });
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return;
    }
    pairs.report(state, "ours_ms", "raw_ms");

    // One more round, untimed, through a counting git.
    const CountingGit counting;
    const GitWriteRouter countedRouter(processRunner(counting.program));
    prepare();
    countedRouter.execute(*request, {});
    TestRepository::runGit(root, { "reset", "-q", "--", hunkFile });
    state.counters["git_programs"] = counting.starts();
    state.counters["raw_git_programs"] = 2;
}
BENCHMARK(stageHunk)
    ->ArgName("files")
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15);

} // namespace

// The workspace's coroutines resume on an event loop, which needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The workspace ends before the application object.
    Orvo::Bench::finish(Orvo::Bench::shell().workspace->disposeAsync());
    return 0;
}

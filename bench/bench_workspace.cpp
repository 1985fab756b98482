// The repository workspace against what it wraps, on the generated repository of 100,000 tracked files (plus 5,000
// untracked):
// - open: opening through the workspace (a new slot, the guarded read through the slot's throttle, the snapshot
//   accepted; no watcher, so only the guards differ) next to the same reader port awaited alone, and next to the raw
//   pair `git status --porcelain=v2 -z --untracked-files=all` + `git for-each-ref`, run in a session of its own as
//   Orvo starts git;
// - live_update: what live refresh does for one batch of 10 changed paths (a refresh generation, the reader's
//   changed-paths re-read, the snapshot accepted into the open slot) next to raw
//   `git status --porcelain=v2 -z -- <the 10 paths>`.
// Each iteration times both sides back to back, alternating which goes first, so the ratio is taken between
// neighbours on a machine whose load changes; the reported time is the workspace's, the counters are medians of wall
// and CPU time.
#include "Application/Workspace/RepositoryWorkspace.h"
#include "Application/Workspace/WorkspaceState.h"
#include "BenchSupport.h"
#include "Desktop/Composition/RepositoryReaderPorts.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Support/LargeRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Orvo;

namespace {

using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;
using Bench::Pairs;
using Bench::valueOf;

std::shared_ptr<const Infrastructure::GitProcessRunner> runner()
{
    return std::make_shared<const Infrastructure::GitProcessRunner>(
        std::make_shared<Infrastructure::GitExecutable>(QStringLiteral("git")));
}

std::shared_ptr<Desktop::RepositoryReaderPorts> readerPorts()
{
    return std::make_shared<Desktop::RepositoryReaderPorts>(
        std::make_shared<Infrastructure::CliRepositoryReader>(runner()));
}

std::unique_ptr<Application::RepositoryWorkspace> workspaceOver(std::shared_ptr<Desktop::RepositoryReaderPorts> reader)
{
    return std::make_unique<Application::RepositoryWorkspace>(
        std::move(reader), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Raw git in a session of its own, as Orvo starts git.
void runRaw(const QString& root, const QByteArray& commands)
{
    if (Bench::runRaw("cd '" + QFile::encodeName(root) + "' && " + commands) != 0)
        throw std::runtime_error("raw git failed: " + commands.toStdString());
}

void rawOpen(const QString& root)
{
    runRaw(root, "git status --porcelain=v2 -z --untracked-files=all >/dev/null && git for-each-ref >/dev/null");
}

// Opening through the workspace against the reader port alone.
void openThroughTheWorkspace(benchmark::State& state)
{
    const QString root = Tests::largeRepository(100000, 5000);
    const auto reader = readerPorts();
    const auto workspace = workspaceOver(reader);
    valueOf(workspace->openAsync(root, {}));
    Pairs pairs;
    for (auto _ : state)
        pairs.time(
            state, [] {}, [&] { benchmark::DoNotOptimize(valueOf(workspace->openAsync(root, {}))); },
            [&] { benchmark::DoNotOptimize(valueOf(reader->readAsync(root, {}))); });
    pairs.report(state, "workspace_ms", "reader_ms");
}

// Opening through the workspace against the raw pair of git commands.
void openAgainstRawGit(benchmark::State& state)
{
    const QString root = Tests::largeRepository(100000, 5000);
    const auto workspace = workspaceOver(readerPorts());
    valueOf(workspace->openAsync(root, {}));
    Pairs pairs;
    for (auto _ : state)
        pairs.time(
            state, [] {}, [&] { benchmark::DoNotOptimize(valueOf(workspace->openAsync(root, {}))); },
            [&] { rawOpen(root); });
    pairs.report(state, "workspace_ms", "raw_ms");
}

QString trackedPath(int index)
{
    return QStringLiteral("src%1/mod%2/file%3.txt")
        .arg(index / 10000, 2, 10, QLatin1Char('0'))
        .arg((index / 100) % 100, 2, 10, QLatin1Char('0'))
        .arg(index, 6, 10, QLatin1Char('0'));
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        throw std::runtime_error("cannot write a benchmark file");
}

QCoro::Task<Snapshot> liveUpdateAsync(Application::WorkspaceState& state,
    std::shared_ptr<Application::RepositorySlot> slot, Desktop::RepositoryReaderPorts& reader, QStringList paths)
{
    const std::optional<qint64> generation = state.tryBeginRefresh(slot, {});
    if (!generation)
        throw std::runtime_error("the slot refused the refresh");
    Snapshot read = co_await reader.readPathsAsync(state.stored(slot), std::move(paths), {});
    co_return state.accept(slot, *generation, std::move(read), nullptr);
}

// One batch of 10 changed paths re-read into the open slot against raw status of those paths.
void liveUpdate(benchmark::State& state)
{
    const QString root = Tests::largeRepository(100000, 5000);
    const auto reader = readerPorts();
    const auto workspace = workspaceOver(reader);
    valueOf(workspace->openAsync(root, {}));
    const std::shared_ptr<Application::RepositorySlot> slot = workspace->state()->current();

    QStringList paths;
    std::vector<QByteArray> originals;
    for (int index = 0; index < 10; ++index) {
        paths << trackedPath(index * 9973);
        QFile file(root + u'/' + paths.last());
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("a tracked file is missing");
        originals.push_back(file.readAll());
    }
    QByteArray raw = "git status --porcelain=v2 -z --";
    for (const QString& path : paths)
        raw += " '" + path.toUtf8() + "'";
    raw += " >/dev/null";

    int edits = 0;
    const auto change = [&] {
        ++edits;
        for (int index = 0; index < paths.size(); ++index)
            writeFile(root + u'/' + paths[index], originals[index] + QByteArray::number(edits) + '\n');
    };
    Pairs pairs;
    for (auto _ : state)
        pairs.time(
            state, change,
            [&] {
                const Snapshot updated = valueOf(liveUpdateAsync(*workspace->state(), slot, *reader, paths));
                if (!updated)
                    throw std::runtime_error("the update was not accepted");
            },
            [&] { runRaw(root, raw); });
    for (int index = 0; index < paths.size(); ++index)
        writeFile(root + u'/' + paths[index], originals[index]);
    pairs.report(state, "workspace_ms", "raw_ms");
}

} // namespace

BENCHMARK(openThroughTheWorkspace)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(10);
BENCHMARK(openAgainstRawGit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(liveUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);

// The workspace's coroutines resume on an event loop, which needs the application object.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

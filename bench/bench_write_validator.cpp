// The write validator's selection and in-the-way checks against a snapshot of 100,000 status rows built in memory:
// a stage request and a discard request naming a few of the files, or every one of them. Each reports its CPU time as
// cpu_ms.
#include "BenchProcess.h"
#include "Domain/Writes/GitWriteRequestValidator.h"

#include <benchmark/benchmark.h>

using namespace Orvo::Domain;

namespace {

constexpr int rowCount = 100000;

const std::shared_ptr<const RepositorySnapshot>& snapshot()
{
    static const std::shared_ptr<const RepositorySnapshot> value = [] {
        QList<FileStatus> rows;
        rows.reserve(rowCount);
        for (int index = 0; index < rowCount; ++index) {
            const QByteArray name = QByteArray("src/module") + QByteArray::number(index / 1000) + "/deep/file"
                + QByteArray::number(index) + ".cpp";
            // Every tenth file is untracked, the rest modified in the working tree.
            const bool untracked = index % 10 == 0;
            rows.append(FileStatus { .path = GitPath(name),
                .index = QChar(untracked ? u'?' : u'.'),
                .worktree = QChar(untracked ? u'?' : u'M') });
        }
        return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .files = std::move(rows) });
    }();
    return value;
}

QList<GitPath> selection(qsizetype count)
{
    QList<GitPath> paths;
    const QList<FileStatus>& rows = snapshot()->files;
    const qsizetype step = rows.size() / count;
    for (qsizetype index = 0; index < rows.size() && paths.size() < count; index += step)
        paths.append(rows[index].path);
    return paths;
}

void stageSelection(benchmark::State& state)
{
    const GitWriteRequest request
        = StageRequest { .common = { snapshot() }, .paths = selection(state.range(0)), .resolution = false };
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        std::optional<QString> result = GitWriteRequestValidator::validate(request);
        if (result)
            state.SkipWithError("the stage request was refused");
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = rowCount;
}
BENCHMARK(stageSelection)->Arg(10)->Arg(rowCount)->Unit(benchmark::kMillisecond);

void discardSelection(benchmark::State& state)
{
    const GitWriteRequest request = DiscardRequest { .common = { snapshot() }, .paths = selection(state.range(0)) };
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        std::optional<QString> result = GitWriteRequestValidator::validate(request);
        if (result)
            state.SkipWithError("the discard request was refused");
        benchmark::DoNotOptimize(result);
    }
    state.counters["rows"] = rowCount;
}
BENCHMARK(discardSelection)->Arg(10)->Arg(rowCount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The diff of one working-file change of 49,990 added lines, with its headers just inside the parser's
// 50,000-row limit (raw records, size check, patch and its parse) against the raw "git diff" of the same change;
// and the parse alone of a 40,000-line patch, as the reader parses it (the rows, then the look for LFS pointers). The
// raw git runs in a session of its own, as Orvo starts git; each reports its CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Domain/Diff/LfsPointer.h"
#include "Domain/Status/FileStatus.h"
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Orvo::Infrastructure;

namespace {

const Orvo::Tests::TestRepository& changed()
{
    static const std::unique_ptr<Orvo::Tests::TestRepository> repository = [] {
        Orvo::Tests::installTestEnvironment();
        auto made = std::make_unique<Orvo::Tests::TestRepository>();
        made->commitFile("file.txt", "first line\n", "first");
        QByteArray content = "first line\n";
        for (int line = 1; line <= 49990; ++line)
            content += "added line " + QByteArray::number(line) + " with some ordinary text after it\n";
        made->write("file.txt", content);
        return made;
    }();
    return *repository;
}

void ourWorkingDiff(benchmark::State& state)
{
    const QString root = changed().root();
    const CliFileDiffReader reader(Orvo::Tests::processRunner());
    const Orvo::Domain::FileStatus row { .path = Orvo::Domain::GitPath(QByteArray("file.txt")), .worktree = u'M' };
    qsizetype lines = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const Orvo::Domain::FileDiff diff = reader.read(root, row, false, false, {});
        lines = diff.lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void rawGitDiff(benchmark::State& state)
{
    const QByteArray command = "cd '" + changed().root().toLocal8Bit()
        + "' && git --no-pager -c core.fsmonitor=false -c diff.algorithm=myers -c diff.autoRefreshIndex=false diff"
          " --patch --no-ext-diff --no-textconv --no-color --find-renames --unified=50000 -- file.txt > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git diff failed");
    }
}

// A patch of 40,000 lines: every other line of a 20,000-line file changed.
const QByteArray& patchOf40000Lines()
{
    static const QByteArray bytes = [] {
        QByteArray patch = "diff --git a/file.txt b/file.txt\nindex 0123456..89abcde 100644\n--- a/file.txt\n"
                           "+++ b/file.txt\n@@ -1,20000 +1,20000 @@\n";
        for (int line = 1; line <= 20000; ++line) {
            const QByteArray text = "line " + QByteArray::number(line) + " with some ordinary text after it\n";
            patch += line % 2 == 0 ? " " + text + " " + text : "-" + text + "+" + text;
        }
        return patch;
    }();
    return bytes;
}

void parse40000Lines(benchmark::State& state)
{
    const QByteArray& bytes = patchOf40000Lines();
    qsizetype lines = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const Orvo::Domain::FileDiff diff = FileDiffParser::patch({}, bytes, false, false);
        benchmark::DoNotOptimize(Orvo::Domain::LfsPointer::sides(diff.lines));
        lines = diff.lines.size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}

} // namespace

BENCHMARK(parse40000Lines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(rawGitDiff)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(ourWorkingDiff)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();

// The merge preview of two branches that have parted by a few hundred commits and conflict in some files,
// against the raw in-memory merge it cannot do without ("merge-tree --write-tree"). The raw side starts in a session
// of its own, as the reader starts git; both report their CPU time as "cpu_ms" (this process and the programs it
// waited for).
#include "BenchProcess.h"
#include "Infrastructure/Git/Branches/MergePreviewReader.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

using namespace Orvo::Infrastructure;
using Orvo::Tests::TestRepository;

namespace {

// main and topic parted at a commit of 200 files; each side then made 300 commits, and 20 files changed on both.
const TestRepository& repository()
{
    static const TestRepository made = [] {
        TestRepository repository;
        for (int file = 0; file < 200; ++file)
            repository.write(QStringLiteral("src/file%1.txt").arg(file), QByteArray("line\n").repeated(50));
        repository.commitAll(QStringLiteral("base"));
        repository.git({ QStringLiteral("branch"), QStringLiteral("topic") });
        for (const QString& branch : { QStringLiteral("main"), QStringLiteral("topic") }) {
            repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), branch });
            for (int commit = 0; commit < 300; ++commit) {
                const int file = commit % 20 == 0 ? commit / 20 : 20 + commit % 180;
                repository.write(QStringLiteral("src/file%1.txt").arg(file),
                    (branch + QStringLiteral(" %1\n").arg(commit)).toUtf8() + QByteArray("line\n").repeated(49));
                repository.commitAll(branch + QStringLiteral(" %1").arg(commit));
            }
        }
        repository.git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
        return repository;
    }();
    return made;
}

void rawMergeTree(benchmark::State& state)
{
    const QByteArray command = "cd '" + repository().root().toLocal8Bit()
        + "' && git -c core.fsmonitor=false merge-tree --write-tree -z --name-only --no-messages main topic > "
          "/dev/null; test $? -le 1";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git failed");
    }
}

void mergePreview(benchmark::State& state)
{
    const MergePreviewReader reader(PresetGitRunner(
        std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>()), LocalGitPreset::fsmonitorOff()));
    const QString root = repository().root();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(reader.read(root, QStringLiteral("refs/heads/main"),
            QStringLiteral("refs/heads/topic"), Orvo::Domain::CancellationToken()));
}

} // namespace

// Timed by the wall clock: most of the work is in git, whose CPU time this process's own clock does not see.
BENCHMARK(rawMergeTree)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(mergePreview)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    Orvo::Tests::installTestEnvironment();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

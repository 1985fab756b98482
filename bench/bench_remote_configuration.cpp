// One read of a remote's configuration with 32 fetch mappings, as synchronisation does before every transfer, with its
// CPU time as cpu_ms.

#include "BenchProcess.h"
#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a local repository whose origin has exactly 32 fetch mappings and reads its snapshot
// once. It then times repeated reads of that remote against the same snapshot, so the loop holds
// none of the setup. Each result is checked for all its mappings and for an empty limitation.
void remoteConfigurationWith32Mappings(benchmark::State& state)
{
    using namespace Orvo;
    Tests::installTestEnvironment();
    const Tests::TestRepository bare = Tests::TestRepository::bare();
    const Tests::TestRepository repository;
    repository.commitFile(u"a.txt"_s, "a\n", u"first"_s);
    repository.git({ u"remote"_s, u"add"_s, u"origin"_s, bare.root() });
    // Adding a remote makes git write a default fetch mapping, which would bring the total to 33
    // and fail the size check in the loop.
    repository.git({ u"config"_s, u"--unset-all"_s, u"remote.origin.fetch"_s });
    for (int n = 0; n < 32; ++n) {
        const QString branch = u"team%1/*"_s.arg(n);
        repository.git({ u"config"_s, u"--add"_s, u"remote.origin.fetch"_s,
            u"+refs/heads/"_s + branch + u":refs/remotes/origin/"_s + branch });
    }
    const auto snapshot = Tests::fullRead(repository);
    const Infrastructure::RemoteConfigurationReader reader(
        Infrastructure::PresetGitRunner(Tests::processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(Tests::processRunner()));
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto configuration = reader.read(snapshot, u"origin"_s, {});
        if (configuration.mappings.size() != 32 || !configuration.remote.limitation.isEmpty())
            state.SkipWithError("the mappings were not all kept");
        benchmark::DoNotOptimize(configuration);
    }
}

} // namespace

BENCHMARK(remoteConfigurationWith32Mappings)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();

// The repository list: loading and cleaning a catalog file of 500 entries (aim: under 10 ms), with its CPU time as
// cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Settings/SettingsStores.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Orvo;
using namespace Orvo::Infrastructure;

namespace {

// Writes a catalog of 500 entries into a temporary folder through the store itself, then times
// loading it again from the same store. The folder lives as long as the function and is removed
// with its contents at the end.
void BM_CatalogLoad500(benchmark::State& state)
{
    const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/orvo-bench-XXXXXX"));
    const QString path = StorageJsonContext::catalogFile(dir.path());
    RepositoryCatalogStore store(path);
    store.update(
        [](const RepositoryCatalogStore::Entries&) {
            // The current entries are ignored, and the returned list is built from nothing.
            RepositoryCatalogStore::Entries entries;
            for (int entry = 0; entry < 500; ++entry) {
                // The number makes each path, name and URL distinct, from project-0 to
                // project-499.
                entries.append(Domain::RepositoryEntry { .path = QStringLiteral("/home/user/src/project-%1").arg(entry),
                    .name = QStringLiteral("project-%1").arg(entry),
                    .addedAt = QDateTime::currentDateTimeUtc(),
                    .lastOpenedAt = QDateTime::currentDateTimeUtc(),
                    .remoteUrl = QStringLiteral("https://example.test/user/project-%1.git").arg(entry),
                    .branch = QStringLiteral("main") });
            }
            return entries;
        },
        {});
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto entries = store.load({});
        // A load that dropped entries would look faster than it is, so a short list marks the run
        // as failed.
        if (entries.size() != 500)
            state.SkipWithError("the list did not load whole");
        benchmark::DoNotOptimize(entries);
    }
    state.counters["bytes"] = static_cast<double>(QFile(path).size());
}
BENCHMARK(BM_CatalogLoad500)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

// Building the branch picker's catalog from a large branch list: sorting, grouping by remote and choosing the
// current branch. No git runs here; "cpu_ms" is this process's CPU time, as in the benchmarks that run git.
#include "BenchProcess.h"
#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QString>

using namespace Orvo::Domain;

namespace {

// Forty hexadecimal digits, the length of a SHA-1 id, padded with zeros on the left: 255 gives 38
// zeros and "ff". Different numbers give different ids.
QString idOf(int number)
{
    return QStringLiteral("%1").arg(number, 40, 16, QLatin1Char('0'));
}

// Half local branches, half remote branches spread over three remotes (one of them named with a "/").
BranchSet branches(int count)
{
    static const QString remotes[]
        = { QStringLiteral("origin"), QStringLiteral("upstream"), QStringLiteral("origin/mirror") };
    BranchSet set;
    set.current = QStringLiteral("feature/0");
    // 7919 is prime, so unless count is a multiple of it each key from 0 to count - 1 comes up
    // once and no name repeats. With 5000, i = 1 gives 2919 and i = 3 gives 3757. The product fits
    // an int up to i = 271181.
    for (int i = 0; i < count; ++i) {
        // Names in a shuffled order so the sort has work to do.
        const int key = (i * 7919) % count;
        // Two spellings of the prefix give the sort names that differ in case: 2919 divides by 3
        // and becomes "Feature/2919", 3757 becomes "feature/3757".
        const QString name
            = (key % 3 == 0 ? QStringLiteral("Feature/") : QStringLiteral("feature/")) + QString::number(key);
        if (i % 2 == 0) {
            set.local.append(BranchInfo { name, QStringLiteral("refs/heads/") + name, idOf(i), false, std::nullopt,
                QStringLiteral("refs/remotes/origin/") + name, std::nullopt });
        } else {
            // The same remainder picks the remote, so 2919 goes to origin, 3757 to upstream and
            // 4595 to origin/mirror.
            const QString& remote = remotes[key % 3];
            const QString full = remote + QLatin1Char('/') + name;
            set.remote.append(BranchInfo { full, QStringLiteral("refs/remotes/") + full, idOf(i), true,
                full.left(full.indexOf(QLatin1Char('/'))), std::nullopt, name });
        }
    }
    return set;
}

// The remote names must match those in branches(). As "origin" is also the start of
// "origin/mirror", a ref below refs/remotes/origin/mirror/ fits both by its text alone. The
// addresses take three forms: SSH, a local path and HTTPS.
RepositorySnapshot snapshot()
{
    const QList<RepositoryRemote> remotes { RepositoryRemote { .name = QStringLiteral("origin"),
                                                .fetchAddress = QStringLiteral("git@github.com:owner/repo.git"),
                                                .pushAddress = QStringLiteral("git@github.com:owner/repo.git") },
        RepositoryRemote { .name = QStringLiteral("origin/mirror"),
            .fetchAddress = QStringLiteral("/srv/mirror.git"),
            .pushAddress = QStringLiteral("/srv/mirror.git") },
        RepositoryRemote { .name = QStringLiteral("upstream"),
            .fetchAddress = QStringLiteral("https://gitlab.com/group/repo.git"),
            .pushAddress = QStringLiteral("https://gitlab.com/group/repo.git") } };
    return RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = QStringLiteral("feature/0"),
        .head = idOf(0),
        .remotes = remotes,
        .operation = RepositoryOperation::None };
}

void BM_BranchCatalogCreate(benchmark::State& state)
{
    // The input is made before the timing starts, so only create() is measured.
    const BranchSet set = branches(static_cast<int>(state.range(0)));
    const RepositorySnapshot repository = snapshot();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        BranchCatalog catalog = BranchCatalog::create(set, repository);
        benchmark::DoNotOptimize(catalog);
    }
    // Counts branches, not catalogs, so the reported rate is branches per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_BranchCatalogFilter(benchmark::State& state)
{
    const BranchCatalog catalog = BranchCatalog::create(branches(static_cast<int>(state.range(0))), snapshot());
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        // No generated name contains this text as it stands, with its leading space and capitals,
        // so the result depends on how the filter treats both.
        BranchCatalog filtered = BranchCatalog::filter(catalog, u" FEATURE/12");
        benchmark::DoNotOptimize(filtered);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_BranchCatalogCreate)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BranchCatalogFilter)->Arg(5000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

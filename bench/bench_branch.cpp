// Switching branches through the write router (validation, write state, the name and branch checks, git's switch
// under the stopped-write lock and the verification by a fresh read of HEAD and the branch ref) against raw
// "git switch" + "git status", in the generated 100,000-file repository. Both sides switch back and forth between
// two branches 20 changed files apart. The work happens in a shared clone of the generated repository (its objects
// borrowed, its untracked files left out). The raw git runs in a session of its own, as Orvo starts git; both sides
// report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

void git(const QString& root, const QStringList& arguments)
{
    const auto result = TestRepository::runGit(root, arguments);
    if (result.exitCode != 0)
        throw std::runtime_error(
            "git " + arguments.join(u' ').toStdString() + ": " + result.standardError.toStdString());
}

void write(const QString& root, const QString& relative, const QByteArray& content)
{
    QFile file(root + QLatin1Char('/') + relative);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// A shared clone of the generated repository with a second branch, "orvo-bench-other", that adds 20 files; the
// clone stays on its own branch. Removed when the benchmark program ends.
class BranchClone {
public:
    BranchClone()
    {
        const QString source = Orvo::Tests::largeRepository(100000, 5000);
        Orvo::Tests::installTestEnvironment();
        root_ = folder_.path() + QStringLiteral("/repo");
        git(folder_.path(), { "clone", "--quiet", "--shared", source, root_ });
        home_ = TestRepository::runGit(root_, { "symbolic-ref", "--short", "HEAD" }).text();
        git(root_, { "switch", "-q", "-c", "orvo-bench-other" });
        for (int file = 0; file < 20; ++file)
            write(root_, QStringLiteral("orvo-bench-switched-%1.txt").arg(file), "switched\n");
        git(root_, { "add", "--", "orvo-bench-switched-*" });
        git(root_, { "commit", "-q", "-m", "other" });
        git(root_, { "switch", "-q", home_ });
        git(root_, { "status", "--porcelain" });
    }

    const QString& root() const { return root_; }
    const QString& home() const { return home_; }

private:
    QTemporaryDir folder_;
    QString root_;
    QString home_;
};

const BranchClone& clone()
{
    static const BranchClone made;
    return made;
}

void BM_SwitchThroughTheRouter(benchmark::State& state)
{
    const BranchClone& repository = clone();
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    bool away = false;
    {
        Orvo::Bench::CpuTime cpu(state);
        for (auto _ : state) {
            cpu.pause();
            auto before = std::make_shared<const RepositorySnapshot>(reader.read(repository.root(), {}));
            const QString target = away ? repository.home() : QStringLiteral("orvo-bench-other");
            cpu.resume();
            const GitWriteResult switched = router.execute(
                BranchRequest {
                    .common = { .expected = before }, .branch = { .name = target }, .action = BranchAction::Switch },
                {});
            if (switched.outcome != GitWriteOutcome::Succeeded) {
                state.SkipWithError(switched.toString().toUtf8().constData());
                break;
            }
            away = !away;
        }
    }
    if (away)
        git(repository.root(), { "switch", "-q", repository.home() });
}
BENCHMARK(BM_SwitchThroughTheRouter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_RawGitSwitchAndStatus(benchmark::State& state)
{
    const BranchClone& repository = clone();
    bool away = false;
    {
        Orvo::Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const QString target = away ? repository.home() : QStringLiteral("orvo-bench-other");
            const auto switched = TestRepository::runGit(repository.root(), { "switch", "--quiet", target });
            const auto status = TestRepository::runGit(repository.root(), { "status", "--porcelain=v2", "--branch" });
            if (switched.exitCode != 0 || status.exitCode != 0) {
                state.SkipWithError("git switch or git status failed");
                break;
            }
            away = !away;
        }
    }
    if (away)
        git(repository.root(), { "switch", "-q", repository.home() });
}
BENCHMARK(BM_RawGitSwitchAndStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();

// Cherry-picking a commit through the write router (validation, write state, the pre-checks for a gone, merge,
// shallow-boundary and already-present commit, git's cherry-pick under the stopped-write lock and the verification
// by a fresh snapshot read) against raw "git cherry-pick" + "git status", in the generated 100,000-file repository.
// Both sides pick a commit that changed 20 files onto a branch that changed one. The work happens in a shared clone
// of the generated repository (its objects borrowed, its untracked files left out), reset after each pick. The raw git
// runs in a session of its own, as Orvo starts git; both sides report their CPU time as cpu_ms.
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

QString revision(const QString& root, const QString& name)
{
    return TestRepository::runGit(root, { "rev-parse", name }).text();
}

void write(const QString& root, const QString& relative, const QByteArray& content)
{
    QFile file(root + QLatin1Char('/') + relative);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

// A shared clone of the generated repository with a commit to pick (20 new files, on a branch of its own) and one
// commit of the current branch's own, both from the generated head. Removed when the benchmark program ends.
class PickClone {
public:
    PickClone()
    {
        const QString source = Orvo::Tests::largeRepository(100000, 5000);
        Orvo::Tests::installTestEnvironment();
        root_ = folder_.path() + QStringLiteral("/repo");
        git(folder_.path(), { "clone", "--quiet", "--shared", source, root_ });
        git(root_, { "switch", "-q", "-c", "orvo-bench-pick-source" });
        for (int file = 0; file < 20; ++file)
            write(root_, QStringLiteral("orvo-bench-picked-%1.txt").arg(file), "picked\n");
        git(root_, { "add", "--", "orvo-bench-picked-*" });
        git(root_, { "commit", "-q", "-m", "picked" });
        picked_ = revision(root_, QStringLiteral("HEAD"));
        git(root_, { "switch", "-q", "-" });
        write(root_, QStringLiteral("orvo-bench-own.txt"), "own\n");
        git(root_, { "add", "--", "orvo-bench-own.txt" });
        git(root_, { "commit", "-q", "-m", "own" });
        own_ = revision(root_, QStringLiteral("HEAD"));
    }

    // Back to the current branch's own commit, before the pick.
    void reset() const { git(root_, { "reset", "-q", "--hard", own_ }); }

    const QString& root() const { return root_; }
    const QString& picked() const { return picked_; }

private:
    QTemporaryDir folder_;
    QString root_;
    QString picked_;
    QString own_;
};

const PickClone& clone()
{
    static const PickClone made;
    return made;
}

void BM_CherryPickThroughTheRouter(benchmark::State& state)
{
    const PickClone& repository = clone();
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        repository.reset();
        auto before = std::make_shared<const RepositorySnapshot>(reader.read(repository.root(), {}));
        cpu.resume();
        const GitWriteResult picked
            = router.execute(CherryPickRequest { .common = { .expected = before }, .commit = repository.picked() }, {});
        if (picked.outcome != GitWriteOutcome::Succeeded) {
            state.SkipWithError(picked.toString().toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_CherryPickThroughTheRouter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_RawGitCherryPickAndStatus(benchmark::State& state)
{
    const PickClone& repository = clone();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        repository.reset();
        cpu.resume();
        const auto picked = TestRepository::runGit(repository.root(), { "cherry-pick", repository.picked() });
        const auto status = TestRepository::runGit(repository.root(), { "status", "--porcelain=v2", "--branch" });
        if (picked.exitCode != 0 || status.exitCode != 0) {
            state.SkipWithError("git cherry-pick or git status failed");
            break;
        }
    }
}
BENCHMARK(BM_RawGitCherryPickAndStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

BENCHMARK_MAIN();

// Merging a branch through the write router (validation, write state, the already-contained check, the incoming LFS
// inspection, a fresh snapshot, the ignored-file check, the index transaction on a private index, git's merge and
// the verification by a fresh read) against raw "git merge" + "git status", in a generated 50,000-file repository.
// Both sides make a true merge commit of a branch that changed 20 files onto a branch that changed one. The
// repository's branch, index and working tree are put back after each benchmark. The raw git runs in a session of its
// own, as Orvo starts git; both sides report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

const QString featureBranch = QStringLiteral("orvo-bench-merge-feature");

QString preparedRepository()
{
    static const QString root = [] {
        const QString found = Orvo::Tests::largeRepository(50000, 0);
        Orvo::Tests::installTestEnvironment();
        return found;
    }();
    return root;
}

void write(const QString& root, const QString& relative, const QByteArray& content)
{
    QFile file(root + QLatin1Char('/') + relative);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void git(const QString& root, const QStringList& arguments)
{
    const auto result = TestRepository::runGit(root, arguments);
    if (result.exitCode != 0)
        throw std::runtime_error(
            "git " + arguments.join(u' ').toStdString() + ": " + result.standardError.toStdString());
}

// The feature branch (20 new files) and one commit of the current branch's own, both from the current head; on
// leaving, the branch, the index and the working tree are as they were and the feature branch is gone.
class Divergence {
public:
    explicit Divergence(QString root)
        : root_(std::move(root))
        , head_(TestRepository::runGit(root_, { "rev-parse", "HEAD" }).text())
        , branch_(TestRepository::runGit(root_, { "symbolic-ref", "--short", "HEAD" }).text())
    {
        git(root_, { "switch", "-q", "-c", featureBranch });
        for (int file = 0; file < 20; ++file)
            write(root_, QStringLiteral("orvo-bench-feature-%1.txt").arg(file), "feature\n");
        git(root_, { "add", "--", "orvo-bench-feature-*" });
        git(root_, { "commit", "-q", "-m", "feature" });
        git(root_, { "switch", "-q", branch_ });
        write(root_, QStringLiteral("orvo-bench-main.txt"), "main\n");
        git(root_, { "add", "--", "orvo-bench-main.txt" });
        git(root_, { "commit", "-q", "-m", "main" });
        mainSide_ = TestRepository::runGit(root_, { "rev-parse", "HEAD" }).text();
        feature_ = TestRepository::runGit(root_, { "rev-parse", featureBranch }).text();
    }
    ~Divergence()
    {
        TestRepository::runGit(root_, { "reset", "-q", "--hard", head_ });
        TestRepository::runGit(root_, { "branch", "-q", "-D", featureBranch });
    }

    // Back to the current branch's own commit, before the merge.
    void reset() const { git(root_, { "reset", "-q", "--hard", mainSide_ }); }

    const QString& feature() const { return feature_; }
    const QString& branch() const { return branch_; }

private:
    QString root_;
    QString head_;
    QString branch_;
    QString mainSide_;
    QString feature_;
};

void BM_MergeThroughTheRouter(benchmark::State& state)
{
    const QString root = preparedRepository();
    const Divergence divergence(root);
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        divergence.reset();
        auto before = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
        cpu.resume();
        const GitWriteResult merged = router.execute(MergeRequest { .common = { .expected = before },
                                                         .fromName = featureBranch,
                                                         .fromHead = divergence.feature(),
                                                         .message = QStringLiteral("Merge feature") },
            {});
        if (merged.outcome != GitWriteOutcome::Succeeded || !merged.commitId) {
            state.SkipWithError(merged.toString().toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_MergeThroughTheRouter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

void BM_RawGitMergeAndStatus(benchmark::State& state)
{
    const QString root = preparedRepository();
    const Divergence divergence(root);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        divergence.reset();
        cpu.resume();
        const auto merged
            = TestRepository::runGit(root, { "merge", "-q", "--no-edit", "-m", "Merge feature", featureBranch });
        const auto status = TestRepository::runGit(root, { "status", "--porcelain=v2", "--branch" });
        if (merged.exitCode != 0 || status.exitCode != 0) {
            state.SkipWithError("git merge or git status failed");
            break;
        }
    }
}
BENCHMARK(BM_RawGitMergeAndStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

} // namespace

BENCHMARK_MAIN();

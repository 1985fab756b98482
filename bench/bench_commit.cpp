// Staging one file and committing it through the write router (validation, write state, index transaction on a
// private index, verification, publishing) against raw "git add" + "git commit -F -", in the generated
// 100,000-file repository. The repository's branch and index are put back after each benchmark.
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

const QString benchFile = QStringLiteral("orvo-bench-commit.txt");

// The generated repository, found through the user's cache folder before the fixed test identity and home are
// installed for the commits.
QString preparedRepository()
{
    static const QString root = [] {
        const QString found = Orvo::Tests::largeRepository();
        Orvo::Tests::installTestEnvironment();
        return found;
    }();
    return root;
}

void writeChange(const QString& root, int round)
{
    QFile file(root + QLatin1Char('/') + benchFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QByteArray::number(round) + "\n");
}

// Puts the branch, the index and the working tree back where the benchmark found them.
class Restore {
public:
    explicit Restore(QString root)
        : root_(std::move(root))
        , head_(TestRepository::runGit(root_, { "rev-parse", "HEAD" }).text())
    {
    }
    ~Restore()
    {
        TestRepository::runGit(root_, { "reset", "-q", "--mixed", head_ });
        QFile::remove(root_ + QLatin1Char('/') + benchFile);
    }

private:
    QString root_;
    QString head_;
};

// A git that logs each start to a file before it runs the real one, to count the processes of one write.
struct CountingGit {
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("starts.log"));
    QString program = dir.filePath(QStringLiteral("git"));

    CountingGit()
    {
        Orvo::Tests::makeExecutable(program,
            "#!/bin/sh\necho \"$*\" >> '" + QFile::encodeName(log) + "'\nexec '"
                + QFile::encodeName(Orvo::Tests::realGit()) + "' \"$@\"\n");
    }

    int starts() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }
};

void BM_StageAndCommitThroughTheRouter(benchmark::State& state)
{
    const QString root = preparedRepository();
    const Restore restore(root);
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeChange(root, ++round);
        auto before = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
        state.ResumeTiming();
        const GitWriteResult staged = router.execute(
            StageRequest { .common = { .expected = before }, .paths = { GitPath::fromText(benchFile) } }, {});
        state.PauseTiming();
        auto afterStaging = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
        state.ResumeTiming();
        const GitWriteResult committed = router.execute(
            CommitRequest { .common = { .expected = afterStaging }, .message = QStringLiteral("Bench") }, {});
        if (staged.outcome != GitWriteOutcome::Succeeded || committed.outcome != GitWriteOutcome::Succeeded) {
            state.SkipWithError((staged.message + QLatin1Char(' ') + committed.message).toUtf8().constData());
            break;
        }
    }

    // One more round, untimed, through a counting git.
    const CountingGit counting;
    const GitWriteRouter countedRouter(processRunner(counting.program));
    writeChange(root, ++round);
    auto before = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
    const int beforeStaging = counting.starts();
    countedRouter.execute(
        StageRequest { .common = { .expected = before }, .paths = { GitPath::fromText(benchFile) } }, {});
    auto afterStaging = std::make_shared<const RepositorySnapshot>(reader.read(root, {}));
    countedRouter.execute(
        CommitRequest { .common = { .expected = afterStaging }, .message = QStringLiteral("Bench") }, {});
    state.counters["git processes"] = counting.starts() - beforeStaging;
}
BENCHMARK(BM_StageAndCommitThroughTheRouter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_RawGitAddAndCommit(benchmark::State& state)
{
    const QString root = preparedRepository();
    const Restore restore(root);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeChange(root, ++round);
        state.ResumeTiming();
        const auto added = TestRepository::runGit(root, { "add", "--", benchFile });
        const auto committed = TestRepository::runGit(root, { "commit", "-q", "-F", "-" }, "Bench\n");
        if (added.exitCode != 0 || committed.exitCode != 0) {
            state.SkipWithError("git add or git commit failed");
            break;
        }
    }
}
BENCHMARK(BM_RawGitAddAndCommit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();

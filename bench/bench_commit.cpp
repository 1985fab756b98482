// Staging one file and committing it through the write router (validation, write state, index transaction on a
// private index, verification, publishing) against raw "git add" + "git commit -F -", and staging one hunk through
// the router against raw "git apply --cached", in generated repositories of 10,000 and 100,000 files. A verified
// write includes a fresh read of what it did, so each raw pair is also measured followed by the "git status" a
// client runs after it. The repository's branch, index and files are put back after each benchmark.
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

#include <map>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

const QString benchFile = QStringLiteral("orvo-bench-commit.txt");
// A tracked file of the generated repositories, which holds "hello\n".
const QString hunkFile = QStringLiteral("src00/mod00/file000000.txt");

// The generated repository of that many tracked files (and a twentieth as many untracked ones), found through the
// user's cache folder before the fixed test identity and home are installed for the commits.
QString preparedRepository(int files)
{
    static const std::map<int, QString> roots = [] {
        std::map<int, QString> found;
        for (const int size : { 10000, 100000 })
            found[size] = Orvo::Tests::largeRepository(size, size / 20);
        Orvo::Tests::installTestEnvironment();
        return found;
    }();
    return roots.at(files);
}

// What a client runs after a write to show its result: the status the snapshot reader asks for.
bool rawStatus(const QString& root)
{
    return TestRepository::runGit(root,
               { "-c", "status.showUntrackedFiles=all", "status", "--porcelain=v2", "-z", "--ignore-submodules=none",
                   "--branch", "--no-ahead-behind" })
               .exitCode
        == 0;
}

// The hunk file with one line added, different in every round.
void writeHunk(const QString& root, int round)
{
    QFile file(root + QLatin1Char('/') + hunkFile);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write("hello\nround " + QByteArray::number(round) + "\n");
}

// The working change of the hunk file as a patch of its one hunk.
QByteArray hunkPatch(const QString& root)
{
    return TestRepository::runGit(root, { "diff", "--no-color", "--no-ext-diff", "--", hunkFile }).standardOutput;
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
        TestRepository::runGit(root_, { "checkout", "-q", "--", hunkFile });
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
    const QString root = preparedRepository(int(state.range(0)));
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
BENCHMARK(BM_StageAndCommitThroughTheRouter)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Raw "git add" and "git commit", followed by "git status" when the argument after the file count is 1.
void BM_RawGitAddAndCommit(benchmark::State& state)
{
    const bool status = state.range(1) != 0;
    const QString root = preparedRepository(int(state.range(0)));
    const Restore restore(root);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeChange(root, ++round);
        state.ResumeTiming();
        const auto added = TestRepository::runGit(root, { "add", "--", benchFile });
        const auto committed = TestRepository::runGit(root, { "commit", "-q", "-F", "-" }, "Bench\n");
        if (added.exitCode != 0 || committed.exitCode != 0 || (status && !rawStatus(root))) {
            state.SkipWithError("git add, git commit or git status failed");
            break;
        }
    }
}
BENCHMARK(BM_RawGitAddAndCommit)
    ->ArgsProduct({ { 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "files", "status" })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

void BM_StageHunkThroughTheRouter(benchmark::State& state)
{
    const QString root = preparedRepository(int(state.range(0)));
    const Restore restore(root);
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    int round = 0;
    const auto request = [&] {
        writeHunk(root, ++round);
        return PatchRequest { .common
            = { .expected = std::make_shared<const RepositorySnapshot>(reader.read(root, {})) },
            .path = GitPath::fromText(hunkFile),
            .patch = QString::fromUtf8(hunkPatch(root)),
            .action = PatchAction::Stage };
    };
    for (auto _ : state) {
        state.PauseTiming();
        const PatchRequest patch = request();
        state.ResumeTiming();
        const GitWriteResult staged = router.execute(patch, {});
        state.PauseTiming();
        TestRepository::runGit(root, { "reset", "-q", "--", hunkFile });
        state.ResumeTiming();
        if (staged.outcome != GitWriteOutcome::Succeeded) {
            state.SkipWithError(staged.message.toUtf8().constData());
            break;
        }
    }

    // One more round, untimed, through a counting git.
    const CountingGit counting;
    const GitWriteRouter countedRouter(processRunner(counting.program));
    const PatchRequest patch = request();
    countedRouter.execute(patch, {});
    state.counters["git processes"] = counting.starts();
}
BENCHMARK(BM_StageHunkThroughTheRouter)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Raw "git apply --cached" of the same hunk, followed by "git status" when the argument after the file count is 1.
void BM_RawGitApplyCached(benchmark::State& state)
{
    const QString root = preparedRepository(int(state.range(0)));
    const bool status = state.range(1) != 0;
    const Restore restore(root);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeHunk(root, ++round);
        const QByteArray patch = hunkPatch(root);
        state.ResumeTiming();
        const auto applied = TestRepository::runGit(root, { "apply", "--cached", "--whitespace=nowarn", "-" }, patch);
        const bool shown = !status || rawStatus(root);
        state.PauseTiming();
        TestRepository::runGit(root, { "reset", "-q", "--", hunkFile });
        state.ResumeTiming();
        if (applied.exitCode != 0 || !shown) {
            state.SkipWithError("git apply or git status failed");
            break;
        }
    }
}
BENCHMARK(BM_RawGitApplyCached)
    ->ArgsProduct({ { 10000, 100000 }, { 0, 1 } })
    ->ArgNames({ "files", "status" })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

} // namespace

BENCHMARK_MAIN();

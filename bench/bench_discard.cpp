// Discarding 10,000 untracked files through the write router (validation, a fresh status for the write state, 625
// "git clean" runs of 16 files each and the status read that proves none is left) against one raw "git clean" of
// the same files. The files are made again, untimed, before each discard.
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>
#include <optional>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

constexpr int untrackedCount = 10000;

QString untrackedName(int file)
{
    return QStringLiteral("new/d%1/u%2.txt").arg(file / 500).arg(file);
}

// A repository with one commit; the untracked files are written before each discard.
class DiscardRepository {
public:
    DiscardRepository()
    {
        Orvo::Tests::installTestEnvironment();
        repository_.emplace();
        repository_->commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
        for (int file = 0; file < untrackedCount; ++file)
            paths_.append(untrackedName(file));
    }

    void writeUntracked() const
    {
        for (int folder = 0; folder < untrackedCount / 500; ++folder)
            QDir().mkpath(repository_->path(QStringLiteral("new/d%1").arg(folder)));
        for (const QString& path : paths_) {
            QFile file(repository_->path(path));
            if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                file.write("untracked\n");
        }
    }

    const QString& root() const { return repository_->root(); }
    const QStringList& paths() const { return paths_; }

private:
    std::optional<TestRepository> repository_;
    QStringList paths_;
};

const DiscardRepository& repository()
{
    static const DiscardRepository made;
    return made;
}

void BM_DiscardUntrackedThroughTheRouter(benchmark::State& state)
{
    const DiscardRepository& files = repository();
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    QList<GitPath> chosen;
    for (const QString& path : files.paths())
        chosen.append(GitPath::fromText(path));
    for (auto _ : state) {
        state.PauseTiming();
        files.writeUntracked();
        auto before = std::make_shared<const RepositorySnapshot>(reader.read(files.root(), {}));
        state.ResumeTiming();
        const GitWriteResult discarded
            = router.execute(DiscardRequest { .common = { .expected = before }, .paths = chosen }, {});
        if (discarded.outcome != GitWriteOutcome::Succeeded) {
            state.SkipWithError(discarded.toString().toUtf8().constData());
            break;
        }
    }
}
BENCHMARK(BM_DiscardUntrackedThroughTheRouter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RawGitClean(benchmark::State& state)
{
    const DiscardRepository& files = repository();
    for (auto _ : state) {
        state.PauseTiming();
        files.writeUntracked();
        state.ResumeTiming();
        const auto cleaned = TestRepository::runGit(files.root(),
            QStringList {
                QStringLiteral("clean"), QStringLiteral("--force"), QStringLiteral("--quiet"), QStringLiteral("--") }
                + files.paths());
        if (cleaned.exitCode != 0) {
            state.SkipWithError("git clean failed");
            break;
        }
    }
}
BENCHMARK(BM_RawGitClean)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

BENCHMARK_MAIN();

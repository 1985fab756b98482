// Discarding 1,000 and 10,000 untracked files through the write router (validation, a fresh status for the write
// state, "git clean" runs of 16 files each, 63 and 625 of them, and the status read that proves none is left) against
// one raw "git clean" of the same files, started in a session of its own as Orvo starts git. The two sides are timed
// in pairs (Pairs: wall and CPU medians and both ratios); the files are made again, and read by a fresh status, untimed
// before each side. Before the timed pairs, one untimed discard of each side counts the git programs it starts, every
// git process git's trace sees (git's own children included): "router_git_programs" and "clean_git_programs".
#include "BenchSupport.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::TestRepository;

namespace {

QString untrackedName(int file)
{
    return QStringLiteral("new/d%1/u%2.txt").arg(file / 500).arg(file);
}

// A repository with one commit; its untracked files are written before each discard.
class DiscardRepository {
public:
    explicit DiscardRepository(int count)
        : count_(count)
    {
        Orvo::Tests::installTestEnvironment();
        repository_.emplace();
        repository_->commitFile(QStringLiteral("a.txt"), "1\n", QStringLiteral("first"));
        for (int file = 0; file < count_; ++file)
            paths_.append(untrackedName(file));
    }

    void writeUntracked() const
    {
        for (int folder = 0; folder * 500 < count_; ++folder)
            QDir().mkpath(repository_->path(QStringLiteral("new/d%1").arg(folder)));
        for (const QString& path : paths_) {
            QFile file(repository_->path(path));
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("untracked\n") <= 0)
                throw std::runtime_error("cannot write an untracked file");
        }
    }

    // Whether none of the files is left.
    bool discarded() const
    {
        for (const QString& path : paths_) {
            if (QFile::exists(repository_->path(path)))
                return false;
        }
        return true;
    }

    const QString& root() const { return repository_->root(); }
    const QStringList& paths() const { return paths_; }

private:
    int count_;
    std::optional<TestRepository> repository_;
    QStringList paths_;
};

const DiscardRepository& repository(int count)
{
    static std::map<int, std::unique_ptr<const DiscardRepository>> made;
    std::unique_ptr<const DiscardRepository>& slot = made[count];
    if (!slot)
        slot = std::make_unique<const DiscardRepository>(count);
    return *slot;
}

// The git processes that start while the work runs, one "version" event each in git's trace.
qsizetype gitProcessesOf(const std::function<void()>& work)
{
    const QTemporaryDir folder;
    const QString trace = folder.filePath(QStringLiteral("trace.json"));
    {
        Orvo::Tests::ScopedEnvironment environment;
        environment.set("GIT_TRACE2_EVENT", QFile::encodeName(trace));
        work();
    }
    QFile events(trace);
    if (!events.open(QIODevice::ReadOnly))
        return 0;
    return events.readAll().count("\"event\":\"version\"");
}

void discardUntracked(benchmark::State& state)
{
    const DiscardRepository& files = repository(static_cast<int>(state.range(0)));
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    QList<GitPath> chosen;
    for (const QString& path : files.paths())
        chosen.append(GitPath::fromText(path));
    const QStringList clean = QStringList {
        QStringLiteral("clean"), QStringLiteral("--force"), QStringLiteral("--quiet"), QStringLiteral("--")
    } + files.paths();
    std::shared_ptr<const RepositorySnapshot> before;
    const auto prepare = [&] {
        files.writeUntracked();
        before = std::make_shared<const RepositorySnapshot>(reader.read(files.root(), {}));
    };
    const auto ours = [&] {
        const GitWriteResult discarded
            = router.execute(DiscardRequest { .common = { .expected = before }, .paths = chosen }, {});
        if (discarded.outcome != GitWriteOutcome::Succeeded)
            throw std::runtime_error("the discard failed: " + discarded.toString().toStdString());
    };
    const auto theirs = [&] {
        if (TestRepository::runGit(files.root(), clean).exitCode != 0)
            throw std::runtime_error("git clean failed");
    };
    const auto counted = [&](const std::function<void()>& side) {
        prepare();
        const qsizetype programs = gitProcessesOf(side);
        if (!files.discarded())
            throw std::runtime_error("a discard left files behind");
        return static_cast<double>(programs);
    };
    state.counters["router_git_programs"] = counted(ours);
    state.counters["clean_git_programs"] = counted(theirs);
    Orvo::Bench::Pairs pairs;
    for (auto _ : state)
        pairs.time(state, prepare, ours, theirs);
    if (!files.discarded())
        state.SkipWithError("a discard left files behind");
    pairs.report(state, "router_ms", "clean_ms");
    state.counters["files"] = static_cast<double>(files.paths().size());
}

} // namespace

BENCHMARK(discardUntracked)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(discardUntracked)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();

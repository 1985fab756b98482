// Fetch, pull and push of one commit through the sync facade at 10,000 and 100,000 files, against a local bare
// remote. Our side is what the user's button pays for below the application: the facade's request, then the
// snapshot the application shows afterwards, read again unless the result brought one. The raw side, started in a
// session of its own as Orvo starts git, is the same work in plain git followed by `git status --porcelain=v2`.
// Before each side, untimed, the remote's main gets a commit that changes one file (fetch, pull) or the local main
// does (push), and the request is planned on the repository as it is then. Each pair reports the medians of wall
// and CPU time and of both ratios. `snapshotRead` is one full read of the repository against `git status` alone, to
// tell how many such reads a side's time holds; `programs` runs each request once through a git that counts the
// programs the facade starts.
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Infrastructure/Git/Sync/GitSyncFacade.h"
#include "Support/GitRunners.h"
#include "Support/LargeRepository.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace Orvo;

namespace {

QString git(const QString& folder, const QStringList& arguments, const QByteArray& input = {})
{
    const Tests::GitOutput output = Tests::TestRepository::runGit(folder, arguments, input);
    if (output.exitCode != 0)
        throw std::runtime_error("git " + arguments.join(u' ').toStdString() + " failed");
    return output.text();
}

// A bare copy of a generated repository as the remote, and a clone of it whose main tracks origin/main.
struct LargeRemote {
    QTemporaryDir folder;
    QString bare;
    QString local;
    int rounds = 0;

    explicit LargeRemote(int files)
    {
        const QString source = Tests::largeRepository(files, 0);
        bare = folder.filePath(u"remote.git"_s);
        local = folder.filePath(u"local"_s);
        git(folder.path(), { u"clone"_s, u"-q"_s, u"--bare"_s, source, bare });
        git(folder.path(), { u"clone"_s, u"-q"_s, bare, local });
    }

    // The remote's main moves on by a commit that changes "pulled.txt" at the top of the tree.
    void commitOnRemote()
    {
        const QString round = QString::number(++rounds);
        const QString blob = git(bare, { u"hash-object"_s, u"-w"_s, u"--stdin"_s }, "remote " + round.toUtf8() + '\n');
        QStringList entries = git(bare, { u"ls-tree"_s, u"main"_s }).split(u'\n', Qt::SkipEmptyParts);
        entries.removeIf([](const QString& entry) { return entry.endsWith(u"\tpulled.txt"_s); });
        entries.append(u"100644 blob "_s + blob + u"\tpulled.txt"_s);
        const QString tree = git(bare, { u"mktree"_s }, entries.join(u'\n').toUtf8() + '\n');
        const QString commit = git(bare, { u"commit-tree"_s, tree, u"-p"_s, u"main"_s, u"-m"_s, u"remote "_s + round });
        git(bare, { u"update-ref"_s, u"refs/heads/main"_s, commit });
    }

    // The local main moves on by a commit that changes "pushed.txt".
    void commitLocally()
    {
        const QString round = QString::number(++rounds);
        QFile file(local + u"/pushed.txt"_s);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write("local " + round.toUtf8() + '\n') < 0)
            throw std::runtime_error("pushed.txt could not be written");
        file.close();
        git(local, { u"add"_s, u"pushed.txt"_s });
        git(local, { u"commit"_s, u"-q"_s, u"-m"_s, u"local "_s + round });
    }

    // Brings the local main up to the remote's, untimed.
    void catchUp() const { git(local, { u"pull"_s, u"-q"_s, u"--no-rebase"_s }); }

    QString remoteMain() const { return git(bare, { u"rev-parse"_s, u"refs/heads/main"_s }); }
    QString localMain() const { return git(local, { u"rev-parse"_s, u"refs/heads/main"_s }); }
    QString tracking() const { return git(local, { u"rev-parse"_s, u"refs/remotes/origin/main"_s }); }
};

LargeRemote& largeRemote(int files)
{
    static std::map<int, std::unique_ptr<LargeRemote>> made;
    std::unique_ptr<LargeRemote>& found = made[files];
    if (!found) {
        Tests::installTestEnvironment();
        found = std::make_unique<LargeRemote>(files);
    }
    return *found;
}

// One facade over a runner of the given git, with the snapshot reader the application's own reads would use.
struct Facade {
    explicit Facade(
        std::shared_ptr<Infrastructure::GitExecutable> executable = std::make_shared<Infrastructure::GitExecutable>())
        : runner(Tests::processRunner(std::move(executable)))
        , facade(runner, std::make_shared<Infrastructure::RepositorySnapshotReader>(runner))
        , shown(std::make_shared<Infrastructure::RepositorySnapshotReader>(runner))
    {
    }

    // The request as the sync panel plans it on the repository as it is now.
    Domain::SyncRequest planned(const QString& root, Domain::SyncAction action) const
    {
        auto snapshot = std::make_shared<const Domain::RepositorySnapshot>(
            Infrastructure::RepositorySnapshotReader(runner).read(root, {}));
        return Domain::SyncRequest { .common = { .expected = snapshot },
            .sync = facade.read(*snapshot, u"origin"_s, std::nullopt, {}),
            .action = action };
    }

    // The request, then the snapshot shown afterwards: the result's own, or one read again as the application does
    // when none came back.
    void run(const Domain::SyncRequest& request) const
    {
        const Domain::GitWriteResult result = facade.execute(request, {});
        if (result.outcome != Domain::GitWriteOutcome::Succeeded)
            throw std::runtime_error("the request did not succeed: " + result.message.toStdString());
        if (!result.snapshot)
            benchmark::DoNotOptimize(shown->read(request.common.expected->root, {}));
    }

    std::shared_ptr<const Infrastructure::GitProcessRunner> runner;
    Infrastructure::GitSyncFacade facade;
    std::shared_ptr<Infrastructure::RepositorySnapshotReader> shown;
};

void raw(const QString& root, const QByteArray& command)
{
    const QByteArray line
        = "cd '" + root.toLocal8Bit() + "' && " + command + " && git status --porcelain=v2 >/dev/null";
    if (Bench::runRaw(line) != 0)
        throw std::runtime_error("raw git failed: " + command.toStdString());
}

// What one kind of request needs before each side, and what proves afterwards that the side did its work.
struct Work {
    Domain::SyncAction action;
    QByteArray rawCommand;
    // Prepares the repository, untimed.
    void (*prepare)(LargeRemote&);
    // Whether the side's work arrived.
    bool (*arrived)(const LargeRemote&);
};

const Work fetchWork { Domain::SyncAction::Fetch, "git fetch -q origin", [](LargeRemote& rig) { rig.commitOnRemote(); },
    [](const LargeRemote& rig) { return rig.tracking() == rig.remoteMain(); } };
const Work pullWork { Domain::SyncAction::Pull, "git pull -q --no-rebase origin main",
    [](LargeRemote& rig) { rig.commitOnRemote(); },
    [](const LargeRemote& rig) { return rig.localMain() == rig.remoteMain(); } };
const Work pushWork { Domain::SyncAction::Push, "git push -q origin main",
    [](LargeRemote& rig) { rig.commitLocally(); },
    [](const LargeRemote& rig) { return rig.remoteMain() == rig.localMain(); } };

void paired(benchmark::State& state, const Work& work)
{
    LargeRemote& rig = largeRemote(static_cast<int>(state.range(0)));
    rig.catchUp();
    const Facade ours;
    Domain::SyncRequest request;
    bool pending = false;
    const auto prepare = [&] {
        if (pending && !work.arrived(rig))
            throw std::runtime_error("the last side's work did not arrive");
        work.prepare(rig);
        request = ours.planned(rig.local, work.action);
        pending = true;
    };
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs.time(
            state, prepare, [&] { ours.run(request); }, [&] { raw(rig.local, work.rawCommand); });
    if (pending && !work.arrived(rig))
        throw std::runtime_error("the last side's work did not arrive");
    pairs.report(state, "facade_ms", "raw_ms");
}

void fetch(benchmark::State& state)
{
    paired(state, fetchWork);
}
void pull(benchmark::State& state)
{
    paired(state, pullWork);
}
void push(benchmark::State& state)
{
    paired(state, pushWork);
}

// One full read of the repository against `git status --porcelain=v2`.
void snapshotRead(benchmark::State& state)
{
    const LargeRemote& rig = largeRemote(static_cast<int>(state.range(0)));
    Infrastructure::RepositorySnapshotReader reader(Tests::processRunner());
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs.time(
            state, [] {}, [&] { benchmark::DoNotOptimize(reader.read(rig.local, {})); },
            [&] {
                if (Bench::runRaw("cd '" + rig.local.toLocal8Bit() + "' && git status --porcelain=v2 >/dev/null") != 0)
                    throw std::runtime_error("git status failed");
            });
    pairs.report(state, "read_ms", "status_ms");
}

// The git programs the facade starts for one request of each kind, counted by a git that logs its runs.
void programs(benchmark::State& state)
{
    LargeRemote& rig = largeRemote(static_cast<int>(state.range(0)));
    rig.catchUp();
    const Tests::LoggingGit logging;
    const Facade counted(logging.executable());
    const Facade plain;
    for (auto _ : state) {
        for (const auto& [name, work] :
            { std::pair { "fetch", &fetchWork }, std::pair { "pull", &pullWork }, std::pair { "push", &pushWork } }) {
            work->prepare(rig);
            const Domain::SyncRequest request = plain.planned(rig.local, work->action);
            logging.clear();
            counted.run(request);
            state.counters[std::string(name) + "_programs"] = static_cast<double>(logging.takeRuns().size());
            if (!work->arrived(rig))
                throw std::runtime_error(std::string(name) + " did not arrive");
        }
    }
}

} // namespace

BENCHMARK(fetch)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(pull)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(push)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(snapshotRead)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(programs)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

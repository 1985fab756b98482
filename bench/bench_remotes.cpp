// Fetch, pull and push through the remotes model against raw git on the same local bare remote: a fetch of one named
// remote (fetchRemoteAsync), the fetch and the pull of the sync panel (synchronizeAsync), and a push of one new commit
// (pushAsync). Our side is the whole action as the user waits for it: the guards, the state read, the write, and the
// snapshot read again and applied. The raw side is the same git command followed by `git status --porcelain=v2`,
// started in a session of its own as Orvo starts git. The small repository has 200 files; the sync panel's fetch,
// pull and push also run at 10,000 and 100,000 files. Before each side, untimed, the remote gets a new commit (on
// "elsewhere" for a fetch, on main for a pull) or the local main one (push), and the repository is read again. Each
// pair reports the medians of wall and CPU time and of both ratios; the counter longest_ui_turn_ms is the longest
// time the UI thread's event loop was held while our side ran.
#include "BenchRemotes.h"

#include <QCoreApplication>
#include <QFile>

#include <memory>
#include <stdexcept>

using namespace Orvo;
using namespace Orvo::Bench;

namespace {

// The fixture of the last benchmark: one repository is open in the shell's workspace at a time, so a benchmark over
// another size of repository replaces it.
std::unique_ptr<RemoteFixture>& current()
{
    static std::unique_ptr<RemoteFixture> made;
    return made;
}

RemoteFixture& fixture(int trackedFiles)
{
    static int files = -1;
    std::unique_ptr<RemoteFixture>& made = current();
    if (!made || files != trackedFiles) {
        made.reset();
        made = std::make_unique<RemoteFixture>(trackedFiles);
        files = trackedFiles;
    }
    return *made;
}

QString git(const QString& folder, const QStringList& arguments, const QByteArray& input = {})
{
    const Tests::GitOutput output = Tests::TestRepository::runGit(folder, arguments, input);
    if (output.exitCode != 0)
        throw std::runtime_error("git " + arguments.join(u' ').toStdString() + " failed");
    return output.text();
}

// The remote's main moves on by a commit that changes "pulled.txt" at the top of the tree.
void commitOnRemoteMain(RemoteFixture& rig)
{
    const QString bare = rig.remote.root();
    const QString round = QString::number(++rig.rounds);
    const QString blob = git(bare, { QStringLiteral("hash-object"), QStringLiteral("-w"), QStringLiteral("--stdin") },
        "remote " + round.toUtf8() + '\n');
    QStringList entries
        = git(bare, { QStringLiteral("ls-tree"), QStringLiteral("main") }).split(u'\n', Qt::SkipEmptyParts);
    entries.removeIf([](const QString& entry) { return entry.endsWith(QStringLiteral("\tpulled.txt")); });
    entries.append(QStringLiteral("100644 blob ") + blob + QStringLiteral("\tpulled.txt"));
    const QString tree = git(bare, { QStringLiteral("mktree") }, entries.join(u'\n').toUtf8() + '\n');
    const QString commit = git(bare,
        { QStringLiteral("commit-tree"), tree, QStringLiteral("-p"), QStringLiteral("main"), QStringLiteral("-m"),
            QStringLiteral("remote ") + round });
    git(bare, { QStringLiteral("update-ref"), QStringLiteral("refs/heads/main"), commit });
}

void succeeded(const std::optional<Domain::GitWriteResult>& result, const char* what)
{
    if (!result || result->outcome != Domain::GitWriteOutcome::Succeeded)
        throw std::runtime_error(std::string(what) + " did not succeed");
}

void raw(const RemoteFixture& rig, const QByteArray& command)
{
    const QByteArray line
        = "cd '" + rig.local.root().toLocal8Bit() + "' && " + command + " && git status --porcelain=v2 >/dev/null";
    if (runRaw(line) != 0)
        throw std::runtime_error("raw git failed: " + command.toStdString());
}

// Runs one pair per iteration: ours under the UI-turn meter.
void timed(benchmark::State& state, RemoteFixture& rig, const std::function<void()>& prepare,
    const std::function<std::optional<Domain::GitWriteResult>()>& ours, const char* what, const QByteArray& command)
{
    Pairs pairs;
    UiTurnMeter meter;
    for (auto _ : state)
        pairs.time(
            state, prepare,
            [&] {
                meter.start();
                const std::optional<Domain::GitWriteResult> result = ours();
                meter.stop();
                succeeded(result, what);
            },
            [&] { raw(rig, command); });
    pairs.report(state, "model_ms", "raw_ms");
    state.counters["longest_ui_turn_ms"] = meter.longest();
}

const QByteArray rawFetch = "git fetch -q origin";

void fetchRemote(benchmark::State& state)
{
    RemoteFixture& rig = fixture(0);
    timed(
        state, rig,
        [&] {
            rig.pushFromElsewhere();
            rig.refresh();
        },
        [&] { return valueOf(rig.remotes().fetchRemoteAsync(QStringLiteral("origin"))); }, "the fetch", rawFetch);
}

void synchronizeFetch(benchmark::State& state)
{
    RemoteFixture& rig = fixture(static_cast<int>(state.range(0)));
    timed(
        state, rig,
        [&] {
            rig.pushFromElsewhere();
            rig.refresh();
        },
        [&] { return valueOf(rig.remotes().synchronizeAsync(Domain::SyncAction::Fetch, true)); }, "the fetch",
        rawFetch);
}

void synchronizePull(benchmark::State& state)
{
    RemoteFixture& rig = fixture(static_cast<int>(state.range(0)));
    QString expected;
    const auto arrived = [&] {
        if (!expected.isEmpty()
            && rig.local.git({ QStringLiteral("rev-parse"), QStringLiteral("refs/heads/main") }).text() != expected)
            throw std::runtime_error("the last pull did not arrive");
    };
    timed(
        state, rig,
        [&] {
            arrived();
            commitOnRemoteMain(rig);
            expected = rig.remote.git({ QStringLiteral("rev-parse"), QStringLiteral("refs/heads/main") }).text();
            rig.refresh();
        },
        [&] { return valueOf(rig.remotes().synchronizeAsync(Domain::SyncAction::Pull, true)); }, "the pull",
        "git pull -q --no-rebase origin main");
    arrived();
}

void push(benchmark::State& state)
{
    RemoteFixture& rig = fixture(static_cast<int>(state.range(0)));
    // A pull benchmark may have left the local main behind the remote's.
    rig.local.git({ QStringLiteral("pull"), QStringLiteral("-q"), QStringLiteral("--no-rebase") });
    rig.refresh();
    timed(
        state, rig,
        [&] {
            rig.commitLocally();
            rig.refresh();
            if (!rig.remotes().canPush())
                throw std::runtime_error("the push is not offered");
        },
        [&] { return valueOf(rig.remotes().pushAsync()); }, "the push", "git push -q origin main");
}

} // namespace

BENCHMARK(fetchRemote)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(synchronizeFetch)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(push)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(synchronizeFetch)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(synchronizePull)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(push)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(synchronizeFetch)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(synchronizePull)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(push)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

int main(int argc, char** argv)
{
    // The fixture's root ends before the shell's workspace and the application object.
    return Orvo::Bench::runOverShell(argc, argv, [] { current().reset(); });
}

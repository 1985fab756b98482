// Fetch and push through the remotes model against raw git on the same local bare remote: a fetch of one named
// remote (fetchRemoteAsync), the fetch of the sync panel (synchronizeAsync), and a push of one new commit
// (pushAsync), each next to `git fetch origin` or `git push origin main`. Our side is the whole action as the user
// waits for it: the guards, the state read, the write, and the snapshot read again and applied. Before each side, the
// remote gets a new commit (fetch) or the local branch one (push), and the repository is read again, untimed. The
// counter longest_ui_turn_ms is the longest time the UI thread's event loop was held while our side ran.
#include "BenchRemotes.h"

#include <QCoreApplication>

#include <stdexcept>

using namespace Orvo;
using namespace Orvo::Bench;

namespace {

RemoteFixture& fixture()
{
    static RemoteFixture made;
    return made;
}

void succeeded(const std::optional<Domain::GitWriteResult>& result, const char* what)
{
    if (!result || result->outcome != Domain::GitWriteOutcome::Succeeded)
        throw std::runtime_error(std::string(what) + " did not succeed");
}

void rawGit(const QStringList& arguments)
{
    const Tests::GitOutput output = Tests::TestRepository::runGit(fixture().local.root(), arguments);
    if (output.exitCode != 0)
        throw std::runtime_error("raw git failed");
}

// Runs one pair per iteration: ours under the UI-turn meter.
void timed(benchmark::State& state, const std::function<void()>& prepare,
    const std::function<std::optional<Domain::GitWriteResult>()>& ours, const char* what, const QStringList& raw)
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
            [&] { rawGit(raw); });
    pairs.report(state, "model_ms", "raw_ms");
    state.counters["longest_ui_turn_ms"] = meter.longest();
}

const QStringList rawFetch { QStringLiteral("fetch"), QStringLiteral("-q"), QStringLiteral("origin") };

void fetchRemote(benchmark::State& state)
{
    RemoteFixture& rig = fixture();
    timed(
        state,
        [&] {
            rig.pushFromElsewhere();
            rig.refresh();
        },
        [&] { return valueOf(rig.remotes().fetchRemoteAsync(QStringLiteral("origin"))); }, "the fetch", rawFetch);
}

void synchronizeFetch(benchmark::State& state)
{
    RemoteFixture& rig = fixture();
    timed(
        state,
        [&] {
            rig.pushFromElsewhere();
            rig.refresh();
        },
        [&] { return valueOf(rig.remotes().synchronizeAsync(Domain::SyncAction::Fetch, true)); }, "the fetch",
        rawFetch);
}

void push(benchmark::State& state)
{
    RemoteFixture& rig = fixture();
    timed(
        state,
        [&] {
            rig.commitLocally();
            rig.refresh();
            if (!rig.remotes().canPush())
                throw std::runtime_error("the push is not offered");
        },
        [&] { return valueOf(rig.remotes().pushAsync()); }, "the push",
        { QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("origin"), QStringLiteral("main") });
}

} // namespace

BENCHMARK(fetchRemote)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(synchronizeFetch)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(push)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

int main(int argc, char** argv)
{
    return Orvo::Bench::runRemoteBenchmarks(argc, argv, fixture);
}

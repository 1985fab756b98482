// Fetch, pull and push from the window through the UI probe, as a driver runs it (the tool bar's button pressed,
// the transfer, its verification and the reads after it, until the marker line), next to the raw git command and a
// "git status" of the same transfer in a twin repository with a twin bare remote. Each round a colleague's commit
// reaches both remotes (fetch, pull) or a local commit is made in both (push). Counters: "ratio" is the probe's wall
// time over the raw pair's, "probe_ms" and "raw_ms" the medians.
#include "BenchProbe.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

namespace {

using Orvo::Tests::TestRepository;

// A repository of 200 files whose main was pushed with -u to a bare origin, and a colleague's clone of that origin.
struct Twin {
    Twin()
    {
        for (int file = 0; file < 200; ++file)
            local.write(QStringLiteral("src/file-%1.txt").arg(file), QByteArray("line\n").repeated(20));
        local.commitAll(QStringLiteral("Start"));
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), remote.root() });
        local.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
            QStringLiteral("main") });
        colleague.git({ QStringLiteral("pull"), QStringLiteral("-q"), remote.root(), QStringLiteral("main") });
    }

    void pushFromElsewhere(int turn)
    {
        colleague.commitFile(QStringLiteral("elsewhere-%1.txt").arg(turn), "elsewhere\n", QStringLiteral("Elsewhere"));
        colleague.git({ QStringLiteral("push"), QStringLiteral("-q"), remote.root(), QStringLiteral("HEAD:main") });
    }

    TestRepository remote = TestRepository::bare();
    TestRepository local;
    TestRepository colleague;
};

// One transfer: the probe's word against the raw command line, each round prepared by the function.
void transferAgainstRaw(benchmark::State& state, const QString& word, const QByteArray& rawCommand, bool local)
{
    Orvo::Bench::ProbeProcess probe;
    Twin ours;
    Twin theirs;
    probe.expect(QStringLiteral("open ") + ours.local.root(), "ORVO_OPEN");
    probe.expect(QStringLiteral("sync-state"), "ORVO_SYNC");
    const QByteArray raw
        = "cd '" + theirs.local.root().toUtf8() + "' && " + rawCommand + " && git status --porcelain=v2 >/dev/null";
    Orvo::Bench::Pairs pairs;
    int turn = 0;
    for (auto _ : state) {
        if (local) {
            ours.local.commitFile(QStringLiteral("mine-%1.txt").arg(turn), "mine\n", QStringLiteral("Mine"));
            theirs.local.commitFile(QStringLiteral("mine-%1.txt").arg(turn), "mine\n", QStringLiteral("Mine"));
            probe.expect(QStringLiteral("refresh"), "ORVO_REFRESH");
            probe.expect(QStringLiteral("sync-state"), "ORVO_SYNC");
        } else {
            ours.pushFromElsewhere(turn);
            theirs.pushFromElsewhere(turn);
        }
        Orvo::Bench::timeProbeStep(
            pairs, probe, [&probe, &word] { probe.expect(word, "ORVO_SYNC_RESULT"); }, raw);
        state.SetIterationTime(pairs.lastOurs());
        ++turn;
    }
    pairs.report(state, "probe_ms", "raw_ms");
}

void BM_ProbeFetchAgainstRawFetchAndStatus(benchmark::State& state)
{
    transferAgainstRaw(state, QStringLiteral("sync-fetch"), "git fetch -q origin", false);
}
BENCHMARK(BM_ProbeFetchAgainstRawFetchAndStatus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_ProbePullAgainstRawPullAndStatus(benchmark::State& state)
{
    transferAgainstRaw(state, QStringLiteral("sync-pull"), "git pull -q --no-rebase origin main", false);
}
BENCHMARK(BM_ProbePullAgainstRawPullAndStatus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

void BM_ProbePushAgainstRawPushAndStatus(benchmark::State& state)
{
    transferAgainstRaw(state, QStringLiteral("sync-push"), "git push -q origin main", true);
}
BENCHMARK(BM_ProbePushAgainstRawPushAndStatus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

BENCHMARK_MAIN();

// The UI probe as a driver runs it, through the built executable offscreen: the round trip of "ping" (written to
// standard input, answered from the UI thread), and a commit from the window (the probe's "commit": the commit
// button's command, its verification and the new snapshot, until its marker line) next to a raw "git commit" and
// "git status" of the same change in a twin repository. Counters: "ratio" is the probe's wall time over the raw pair's
// (aim: at most 1.3), "cpu_ratio" the same of CPU time (the Orvo process with the git programs it waited for, read
// from /proc, against the raw shell with its git programs).
#include "BenchProbe.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using Orvo::Bench::ProbeProcess;

ProbeProcess& probe()
{
    static ProbeProcess shared;
    return shared;
}

void BM_ProbePingRoundTrip(benchmark::State& state)
{
    ProbeProcess& driver = probe();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        driver.expect(QStringLiteral("ping"), "ORVO_DISPATCH_ACK");
}
BENCHMARK(BM_ProbePingRoundTrip)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A repository of 200 files with one file changed and staged for each commit.
Orvo::Tests::TestRepository twinRepository()
{
    Orvo::Tests::TestRepository repository;
    for (int file = 0; file < 200; ++file)
        repository.write(QStringLiteral("src/file-%1.txt").arg(file), QByteArray("line\n").repeated(20));
    repository.commitAll(QStringLiteral("Start"));
    return repository;
}

void stageChange(const Orvo::Tests::TestRepository& repository, int turn)
{
    repository.write(QStringLiteral("src/file-%1.txt").arg(turn % 200), "changed " + QByteArray::number(turn) + '\n');
    repository.git({ QStringLiteral("add"), QStringLiteral("-A") });
}

void BM_ProbeCommitAgainstRawCommitAndStatus(benchmark::State& state)
{
    ProbeProcess& driver = probe();
    const Orvo::Tests::TestRepository ours = twinRepository();
    const Orvo::Tests::TestRepository theirs = twinRepository();
    driver.expect(QStringLiteral("open ") + ours.root(), "ORVO_OPEN");
    const QByteArray raw = "git -C '" + theirs.root().toUtf8() + "' commit -q -m 'Fix parser' && git -C '"
        + theirs.root().toUtf8() + "' status --porcelain=v2 >/dev/null";
    const QString message = QStringLiteral("message ") + QString::fromLatin1(QByteArray("Fix parser").toBase64());
    Orvo::Bench::Pairs pairs;
    int turn = 0;
    for (auto _ : state) {
        stageChange(ours, turn);
        stageChange(theirs, turn);
        driver.expect(QStringLiteral("refresh"), "ORVO_REFRESH");
        driver.expect(message, "ORVO_MESSAGE_OK");
        const auto commit = [&driver] {
            const QByteArray line = driver.expect(QStringLiteral("commit"), "ORVO_WRITE");
            if (!line.startsWith("ORVO_WRITE 1 0 "))
                throw std::runtime_error("the commit did not run: " + line.toStdString());
        };
        Orvo::Bench::timeProbeStep(pairs, driver, commit, raw);
        state.SetIterationTime(pairs.lastOurs());
        ++turn;
    }
    pairs.report(state, "probe_commit_ms", "raw_commit_status_ms");
}
BENCHMARK(BM_ProbeCommitAgainstRawCommitAndStatus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace

BENCHMARK_MAIN();

// Fetch, pull and push from the window through the UI probe, as a driver runs it (the tool bar's button pressed,
// the transfer, its verification and the reads after it, until the marker line), next to the raw git command and a
// "git status" of the same transfer in a twin repository with a twin bare remote. Each round a colleague's commit
// reaches both remotes (fetch, pull) or a local commit is made in both (push). Counters: "ratio" is the probe's wall
// time over the raw pair's, "probe_ms" and "raw_ms" the medians.
#include "BenchProcess.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Orvo::Tests::TestRepository;

// One "orvo --ui-probe" for the whole program, offscreen, without probe settings.
class SyncProbe {
public:
    SyncProbe()
    {
        ::chmod(runtime_.path().toLocal8Bit().constData(), 0700);
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variables.remove(QStringLiteral("ORVO_PROBE_SETTINGS"));
        process_.setProcessEnvironment(variables);
        process_.start(QStringLiteral(ORVO_EXECUTABLE), { QStringLiteral("--ui-probe") });
        if (!process_.waitForStarted(-1))
            throw std::runtime_error("orvo --ui-probe did not start");
        expect(QStringLiteral("ping"), "ORVO_DISPATCH_ACK");
    }
    ~SyncProbe()
    {
        process_.write("quit\n");
        process_.waitForFinished(60'000);
    }
    SyncProbe(const SyncProbe&) = delete;
    SyncProbe& operator=(const SyncProbe&) = delete;

    // Sends the command and waits for the line that begins with the marker; the whole line.
    QByteArray expect(const QString& command, const QByteArray& marker)
    {
        process_.write(command.toUtf8() + '\n');
        for (;;) {
            if (const qsizetype end = output_.indexOf('\n'); end >= 0) {
                const QByteArray line = output_.left(end);
                output_.remove(0, end + 1);
                if (line.startsWith(marker))
                    return line;
                continue;
            }
            if (process_.state() == QProcess::NotRunning)
                throw std::runtime_error("orvo --ui-probe ended");
            process_.waitForReadyRead(-1);
            output_ += process_.readAllStandardOutput();
        }
    }

private:
    QTemporaryDir runtime_ { QDir::tempPath() + QStringLiteral("/orvo-bench-sync-XXXXXX") };
    QProcess process_;
    QByteArray output_;
};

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

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// One transfer: the probe's word against the raw command line, each round prepared by the function.
void transferAgainstRaw(benchmark::State& state, const QString& word, const QByteArray& rawCommand, bool local)
{
    Orvo::Tests::installTestEnvironment();
    SyncProbe probe;
    Twin ours;
    Twin theirs;
    probe.expect(QStringLiteral("open ") + ours.local.root(), "ORVO_OPEN");
    probe.expect(QStringLiteral("sync-state"), "ORVO_SYNC");
    const QByteArray raw
        = "cd '" + theirs.local.root().toUtf8() + "' && " + rawCommand + " && git status --porcelain=v2 >/dev/null";
    std::vector<double> oursWall, theirsWall, ratios;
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
        Clock::duration oursTime {};
        Clock::duration theirsTime {};
        const bool oursFirst = turn % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == oursFirst) {
                const Clock::time_point start = Clock::now();
                probe.expect(word, "ORVO_SYNC_RESULT");
                oursTime = Clock::now() - start;
            } else {
                const Clock::time_point start = Clock::now();
                if (Orvo::Bench::runRaw(raw) != 0)
                    throw std::runtime_error("the raw transfer failed");
                theirsTime = Clock::now() - start;
            }
        }
        state.SetIterationTime(seconds(oursTime));
        oursWall.push_back(seconds(oursTime));
        theirsWall.push_back(seconds(theirsTime));
        ratios.push_back(seconds(oursTime) / seconds(theirsTime));
        ++turn;
    }
    state.counters["probe_ms"] = median(oursWall) * 1000;
    state.counters["raw_ms"] = median(theirsWall) * 1000;
    state.counters["ratio"] = median(ratios);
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

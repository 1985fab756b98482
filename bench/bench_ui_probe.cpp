// The UI probe as a driver runs it, through the built executable offscreen: the round trip of "ping" (written to
// standard input, answered from the UI thread), and a commit from the window (the probe's "commit": the commit
// button's command, its verification and the new snapshot, until its marker line) next to a raw "git commit" and
// "git status" of the same change in a twin repository. Counters: "ratio" is the probe's wall time over the raw pair's
// (aim: at most 1.3), "cpu_ratio" the same of CPU time (the Orvo process with the git programs it waited for, read
// from /proc, against the raw shell with its git programs).
#include "BenchProcess.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One "orvo --ui-probe" for the whole program, offscreen, without probe settings.
class ProbeProcess {
public:
    ProbeProcess()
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
    ~ProbeProcess()
    {
        process_.write("quit\n");
        process_.waitForFinished(60'000);
    }
    ProbeProcess(const ProbeProcess&) = delete;
    ProbeProcess& operator=(const ProbeProcess&) = delete;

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

    // The CPU time of the process and of the children it has waited for, in seconds.
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process_.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray text = stat.readAll();
        // The fields after the command's closing parenthesis: state is the 3rd field, utime the 14th.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
        double total = 0;
        for (int field = 11; field <= 14; ++field)
            total += fields.value(field).toDouble();
        return total / ticks;
    }

private:
    QTemporaryDir runtime_ { QDir::tempPath() + QStringLiteral("/orvo-bench-probe-XXXXXX") };
    QProcess process_;
    QByteArray output_;
};

ProbeProcess& probe()
{
    static bool prepared = [] {
        Orvo::Tests::installTestEnvironment();
        return true;
    }();
    Q_UNUSED(prepared);
    static ProbeProcess shared;
    return shared;
}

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
    std::vector<double> oursWall, theirsWall, ratios, oursCpu, theirsCpu, cpuRatios;
    int turn = 0;
    for (auto _ : state) {
        stageChange(ours, turn);
        stageChange(theirs, turn);
        driver.expect(QStringLiteral("refresh"), "ORVO_REFRESH");
        driver.expect(message, "ORVO_MESSAGE_OK");
        Clock::duration oursTime {};
        Clock::duration theirsTime {};
        double oursUsed = 0;
        double theirsUsed = 0;
        const bool oursFirst = turn % 2 == 0;
        for (int side = 0; side < 2; ++side) {
            if ((side == 0) == oursFirst) {
                const double before = driver.cpuSeconds();
                const Clock::time_point start = Clock::now();
                const QByteArray line = driver.expect(QStringLiteral("commit"), "ORVO_WRITE");
                oursTime = Clock::now() - start;
                oursUsed = driver.cpuSeconds() - before;
                if (!line.startsWith("ORVO_WRITE 1 0 "))
                    throw std::runtime_error("the commit did not run: " + line.toStdString());
            } else {
                const double before = Orvo::Bench::cpuSeconds();
                const Clock::time_point start = Clock::now();
                if (Orvo::Bench::runRaw(raw) != 0)
                    throw std::runtime_error("raw git commit failed");
                theirsTime = Clock::now() - start;
                theirsUsed = Orvo::Bench::cpuSeconds() - before;
            }
        }
        state.SetIterationTime(seconds(oursTime));
        oursWall.push_back(seconds(oursTime));
        theirsWall.push_back(seconds(theirsTime));
        ratios.push_back(seconds(oursTime) / seconds(theirsTime));
        oursCpu.push_back(oursUsed);
        theirsCpu.push_back(theirsUsed);
        if (theirsUsed > 0)
            cpuRatios.push_back(oursUsed / theirsUsed);
        ++turn;
    }
    state.counters["probe_commit_ms"] = median(oursWall) * 1000;
    state.counters["raw_commit_status_ms"] = median(theirsWall) * 1000;
    state.counters["ratio"] = median(ratios);
    state.counters["probe_commit_cpu_ms"] = median(oursCpu) * 1000;
    state.counters["raw_commit_status_cpu_ms"] = median(theirsCpu) * 1000;
    state.counters["cpu_ratio"] = median(cpuRatios);
}
BENCHMARK(BM_ProbeCommitAgainstRawCommitAndStatus)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

} // namespace

BENCHMARK_MAIN();

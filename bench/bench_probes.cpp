// The head-less probes as a driver runs them, through the built executable: the cancellation time the process
// probe reports (aim: a median under 400 ms), and the auth probe's wall time next to the two raw "git credential
// fill" runs a credential helper answers (the counter "ratio": the probe's time over the pair's; "cpu_ratio" the same
// of their CPU time, the probe's process and its git programs against the two git programs). cpu_ms of the process
// probe is the CPU time of the whole probe process, from its start to its end, of which the reported time is a part.
#include "BenchProcess.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <stdexcept>

using namespace Orvo::Infrastructure;

namespace {

// The test environment and a private runtime folder for the askpass sockets.
struct ProbeEnvironment {
    QTemporaryDir folder { QDir::tempPath() + QStringLiteral("/orvo-bench-run-XXXXXX") };
    QProcessEnvironment variables;
    ProbeEnvironment()
    {
        Orvo::Tests::installTestEnvironment();
        ::chmod(folder.path().toLocal8Bit().constData(), 0700);
        variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.path());
        variables.remove(QStringLiteral("DISPLAY"));
        variables.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
};

ProbeEnvironment& probeEnvironment()
{
    static ProbeEnvironment shared;
    return shared;
}

QByteArray runProbe(const QString& probe)
{
    QProcess process;
    process.setProcessEnvironment(probeEnvironment().variables);
    process.start(QStringLiteral(ORVO_EXECUTABLE), { probe });
    process.waitForFinished(-1);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("the probe failed: " + process.readAllStandardOutput().toStdString());
    return process.readAllStandardOutput();
}

// Each repetition is one run; its time is the one the probe reports.
void BM_ProcessProbeCancellation(benchmark::State& state)
{
    const QRegularExpression reported(QStringLiteral("canceled in (\\d+\\.\\d) ms"));
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const QRegularExpressionMatch match
            = reported.match(QString::fromLatin1(runProbe(QStringLiteral("--process-probe"))));
        if (!match.hasMatch())
            throw std::runtime_error("no time reported");
        state.SetIterationTime(match.captured(1).toDouble() / 1000.0);
    }
}
BENCHMARK(BM_ProcessProbeCancellation)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true);

void BM_AuthProbeAgainstRawCredentialFill(benchmark::State& state)
{
    probeEnvironment();
    const auto runner = GitProcessRunner(std::make_shared<GitExecutable>());
    const QStringList fill { QStringLiteral("-c"),
        QStringLiteral("credential.helper=!echo username=alice; echo password=secret"), QStringLiteral("credential"),
        QStringLiteral("fill") };
    double probeSeconds = 0;
    double rawSeconds = 0;
    double probeCpu = 0;
    double rawCpu = 0;
    const auto probe = [&] { runProbe(QStringLiteral("--auth-probe")); };
    const auto rawPair = [&] {
        for (int run = 0; run < 2; ++run) {
            const GitResult result = runner.run(QDir::tempPath(), fill, {},
                { .standardInput = QByteArray("protocol=https\nhost=orvo-auth.invalid\n\n") });
            if (result.exitCode != 0 || !result.standardOutput.contains("password=secret"))
                throw std::runtime_error("the raw credential fill failed");
        }
    };
    bool probeFirst = true;
    for (auto _ : state) {
        // Which side goes first alternates, so that neither always finds the machine as the other left it.
        for (int turn = 0; turn < 2; ++turn) {
            const bool probing = (turn == 0) == probeFirst;
            const double cpu = Orvo::Bench::cpuSeconds();
            QElapsedTimer timer;
            timer.start();
            if (probing)
                probe();
            else
                rawPair();
            const double wall = static_cast<double>(timer.nsecsElapsed()) / 1e9;
            const double used = Orvo::Bench::cpuSeconds() - cpu;
            if (probing) {
                probeSeconds += wall;
                probeCpu += used;
                state.SetIterationTime(wall);
            } else {
                rawSeconds += wall;
                rawCpu += used;
            }
        }
        probeFirst = !probeFirst;
    }
    const auto perIteration
        = [&](double seconds) { return seconds * 1000.0 / static_cast<double>(state.iterations()); };
    state.counters["raw_pair_ms"] = perIteration(rawSeconds);
    state.counters["ratio"] = probeSeconds / rawSeconds;
    state.counters["probe_cpu_ms"] = perIteration(probeCpu);
    state.counters["raw_pair_cpu_ms"] = perIteration(rawCpu);
    state.counters["cpu_ratio"] = probeCpu / rawCpu;
}
BENCHMARK(BM_AuthProbeAgainstRawCredentialFill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();

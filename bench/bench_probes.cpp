// The head-less probes as a driver runs them, through the built executable: the cancellation time the process
// probe reports (aim: a median under 400 ms), and the auth probe's wall time next to the two raw "git credential
// fill" runs a credential helper answers (the counter "ratio": the probe's time over the pair's).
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
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        runProbe(QStringLiteral("--auth-probe"));
        const double probeRun = static_cast<double>(timer.nsecsElapsed()) / 1e9;
        probeSeconds += probeRun;
        state.SetIterationTime(probeRun);
        timer.restart();
        for (int run = 0; run < 2; ++run) {
            const GitResult result = runner.run(QDir::tempPath(), fill, {},
                { .standardInput = QByteArray("protocol=https\nhost=orvo-auth.invalid\n\n") });
            if (result.exitCode != 0 || !result.standardOutput.contains("password=secret"))
                throw std::runtime_error("the raw credential fill failed");
        }
        rawSeconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
    }
    state.counters["raw_pair_ms"] = rawSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = probeSeconds / rawSeconds;
}
BENCHMARK(BM_AuthProbeAgainstRawCredentialFill)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();

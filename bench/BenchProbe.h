#pragma once

// What the benchmarks that drive the built executable share: one "orvo --ui-probe" offscreen, started as the raw
// side is (the leader of a session of its own), commands written to its standard input and its marker lines read
// from its standard output; its CPU time and resident memory read from /proc; and the pairing of a step of the
// probe with the raw command line that does the same, timed back to back in alternating order.

#include "BenchProcess.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Orvo::Bench {

// One "orvo --ui-probe" in the test environment (a home of its own, git's test settings), offscreen, without probe
// settings; ready once it has answered "ping". Told to quit when it goes. With a folder, that folder comes first on
// its PATH (a git there stands in for the real one).
class ProbeProcess {
public:
    explicit ProbeProcess(const QString& firstOnPath = {})
    {
        Tests::installTestEnvironment();
        ::chmod(runtime_.path().toLocal8Bit().constData(), 0700);
        QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
        variables.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variables.remove(QStringLiteral("ORVO_PROBE_SETTINGS"));
        if (!firstOnPath.isEmpty())
            variables.insert(
                QStringLiteral("PATH"), firstOnPath + QLatin1Char(':') + variables.value(QStringLiteral("PATH")));
        process_.setProcessEnvironment(variables);
        process_.setChildProcessModifier([] { ::setsid(); });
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
        return awaitLine(marker);
    }

    // Waits for the next line that begins with the marker, skipping the others; the whole line.
    QByteArray awaitLine(const QByteArray& marker)
    {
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

    // The CPU time of the process and of the children it has waited for (its git programs), in seconds.
    double cpuSeconds() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process_.processId()));
        if (!stat.open(QIODevice::ReadOnly))
            return 0;
        // The fields after the command's closing parenthesis, the state (the 3rd field) first.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
        double total = 0;
        // utime, stime, cutime and cstime: the 14th to the 17th fields.
        for (int field = 11; field <= 14; ++field)
            total += fields.value(field).toDouble();
        return total / ticks;
    }

    // The resident set size of the process, in bytes.
    double residentBytes() const
    {
        QFile statm(QStringLiteral("/proc/%1/statm").arg(process_.processId()));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> pages = statm.readAll().split(' ');
        return pages.value(1).toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE));
    }

private:
    QTemporaryDir runtime_ { QDir::tempPath() + QStringLiteral("/orvo-bench-probe-XXXXXX") };
    QProcess process_;
    QByteArray output_;
};

// One step of the probe against the raw command line doing the same, paired (the probe first on every other call).
// The CPU time of the probe's side is the probe process's with its git programs, the raw side's that of its shell and
// what it started.
inline void timeProbeStep(Pairs& pairs, ProbeProcess& probe, const std::function<void()>& ours, const QByteArray& raw)
{
    pairs.time(
        {}, [&ours](Pairs::Pause&) { ours(); },
        [&raw] {
            if (runRaw(raw) != 0)
                throw std::runtime_error("the raw side failed: " + raw.toStdString());
        },
        [&probe] { return probe.cpuSeconds(); });
}

} // namespace Orvo::Bench

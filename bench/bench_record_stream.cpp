// Streaming a very large `git log -z` through the runner and the NUL-record stream, against
// the same command redirected to /dev/null (started in a session of its own, as Orvo starts git). Memory must stay flat
// however long the history. Both report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

#include <sys/resource.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;

namespace {

constexpr int commits = 200000;

// A repository with a long linear history, built once with fast-import.
struct LongHistory {
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-history-XXXXXX") };

    LongHistory()
    {
        Orvo::Tests::installTestEnvironment();
        Orvo::Tests::TestRepository::runGit(dir.path(), { "init", "-q", "-b", "main" });
        QByteArray stream;
        for (int i = 0; i < commits; ++i) {
            const QByteArray message = "Change number " + QByteArray::number(i) + " with a subject of usual length\n";
            stream += "commit refs/heads/main\ncommitter Bench <bench@example.com> "
                + QByteArray::number(1700000000 + i) + " +0000\ndata " + QByteArray::number(message.size()) + "\n"
                + message + "\n";
        }
        const auto imported = Orvo::Tests::TestRepository::runGit(dir.path(), { "fast-import", "--quiet" }, stream);
        if (imported.exitCode != 0)
            throw std::runtime_error("fast-import failed");
    }
};

const LongHistory& history()
{
    static const LongHistory shared;
    return shared;
}

const QStringList logArguments { "log", "-z", "--format=%H%x00%an%x00%ae%x00%at%x00%s", "main" };

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void runnerStream(benchmark::State& state)
{
    const QString root = history().dir.path();
    const GitProcessRunner runner(std::make_shared<GitExecutable>());
    const long before = peakKilobytes();
    qint64 records = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        records = runner.readStream<qint64>(root, logArguments,
            [](GitOutputStream& output, const CancellationToken& token) {
                GitRecordStream stream(output);
                qint64 count = 0;
                while (stream.read(token, 5))
                    ++count;
                return std::pair<qint64, bool>(count, true);
            },
            {});
    }
    if (records != commits)
        state.SkipWithError("wrong record count");
    state.counters["records"] = static_cast<double>(records);
    state.counters["peak_growth_kb"] = static_cast<double>(peakKilobytes() - before);
}

// git writes to a pipe in both cases; a reader at its other end consumes the bytes.
void rawPipe(benchmark::State& state)
{
    const QByteArray command = "cd '" + history().dir.path().toLocal8Bit()
        + "' && git log -z '--format=%H%x00%an%x00%ae%x00%at%x00%s' main | cat > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git log failed");
    }
}

} // namespace

BENCHMARK(rawPipe)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(runnerStream)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();

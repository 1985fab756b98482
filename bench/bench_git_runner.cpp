// Cost of running git through GitProcessRunner, measured against the same git commands started from a shell in a
// session of its own, as Orvo starts git. Each reports its CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

#include <sys/resource.h>

using namespace Orvo::Infrastructure;

namespace {

// Git starts in one iteration, the same for the runner and the shell loop so that their times
// compare directly. perRun brings the result back to a single start.
constexpr int versionRuns = 200;
// A blob exactly at the runner's output limit.
constexpr qsizetype blobSize = GitProcessRunner::defaultHardLimit;

// Creates the runner on the first call; the repository setup and the benchmarks then share it.
std::shared_ptr<GitProcessRunner> runner()
{
    static const auto shared = std::make_shared<GitProcessRunner>(std::make_shared<GitExecutable>());
    return shared;
}

// Throws on a non-zero exit, since a command that fails early would otherwise pass for a fast one.
void shell(const QByteArray& command)
{
    if (Orvo::Bench::runRaw(command) != 0)
        throw std::runtime_error("shell command failed: " + command.toStdString());
}

// Makes one shell word of a path. A quote inside it closes the string, adds an escaped quote and
// opens the string again: it's becomes 'it'\''s'.
QByteArray quoted(const QString& text)
{
    return "'" + text.toLocal8Bit().replace("'", "'\\''") + "'";
}

// A repository holding one blob of 8 MiB, made once.
struct BlobRepository {
    // Qt replaces the X's with a unique suffix and removes the folder when the object is
    // destroyed, here at program exit.
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-XXXXXX") };
    QString id;

    BlobRepository()
    {
        // Comes first so that the git commands below already run in the test environment.
        Orvo::Tests::installTestEnvironment();
        if (runner()->run(dir.path(), { "init", "-q" }, {}).exitCode != 0)
            throw std::runtime_error("git init failed");
        QByteArray content(blobSize, '\0');
        // Repeats 16 hex digits and a newline. The modulus of 17 stops short of the literal's
        // closing NUL. For 8,388,608 bytes the last index gives remainder 8, so the blob ends in
        // '8' without a newline.
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>("0123456789abcdef\n"[i % 17]);
        // -w stores the blob as well as printing its id; without it the later cat-file would find
        // no object. The printed id ends in a newline, hence the trim.
        const GitResult written
            = runner()->run(dir.path(), { "hash-object", "-w", "--stdin" }, {}, { .standardInput = content });
        if (written.exitCode != 0)
            throw std::runtime_error("git hash-object failed");
        id = QString::fromLatin1(written.standardOutput.trimmed());
    }

    // Made by the first benchmark that asks, ahead of its loop. If the constructor throws, the
    // next call tries again.
    static const BlobRepository& instance()
    {
        static const BlobRepository repository;
        return repository;
    }
};

// The highest resident size this process has reached so far, in kilobytes on Linux. It never
// falls, so it also covers setup and benchmarks run earlier in the process, and it leaves out
// git's child processes.
long peakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Gives seconds per git start: the rate is starts per second, and kInvert turns it over. With 3
// iterations in 1.2 s, 600 starts make 500 a second, shown as 0.002 s. Call it after the loop,
// when the iterations have been counted.
void perRun(benchmark::State& state, int runsPerIteration)
{
    state.counters["per_run"] = benchmark::Counter(static_cast<double>(state.iterations()) * runsPerIteration,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GitVersion_Runner(benchmark::State& state)
{
    const QString folder = QDir::tempPath();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        for (int i = 0; i < versionRuns; ++i) {
            const GitResult result = runner()->run(folder, { "--version" }, {});
            benchmark::DoNotOptimize(result.standardOutput.data());
        }
    }
    perRun(state, versionRuns);
}
BENCHMARK(BM_GitVersion_Runner)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GitVersion_ShellLoop(benchmark::State& state)
{
    // One shell starts git 200 times, so the shell's own start is spread over all of them.
    const QByteArray command
        = "for i in $(seq " + QByteArray::number(versionRuns) + "); do git --version >/dev/null; done";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        shell(command);
    perRun(state, versionRuns);
}
BENCHMARK(BM_GitVersion_ShellLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Blob8MiB_Runner(benchmark::State& state)
{
    const BlobRepository& repository = BlobRepository::instance();
    // Taken once the repository exists, so memory used to build the blob is already in this value
    // and growth beyond it comes from the loop.
    const long before = peakResidentKilobytes();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        // The result holds the whole blob in memory at once, unlike the streaming benchmark below.
        const GitResult result = runner()->run(repository.dir.path(), { "cat-file", "blob", repository.id }, {});
        if (result.standardOutput.size() != blobSize)
            state.SkipWithError("short output");
        benchmark::DoNotOptimize(result.standardOutput.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * blobSize);
    state.counters["peak_rss_kb_before"] = static_cast<double>(before);
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKilobytes());
}
BENCHMARK(BM_Blob8MiB_Runner)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Blob8MiB_RunnerStream(benchmark::State& state)
{
    const BlobRepository& repository = BlobRepository::instance();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const qint64 total = runner()->readStream<qint64>(repository.dir.path(), { "cat-file", "blob", repository.id },
            [](GitOutputStream& stream, const Orvo::Domain::CancellationToken& token) {
                char buffer[16384];
                qint64 sum = 0;
                // A read may return fewer bytes than the buffer holds, so the count returned is
                // what gets added. Full reads of 16,384 bytes would take 512 rounds for 8 MiB.
                // Zero or a negative value ends the loop, and the size check after it catches a
                // short total.
                for (qint64 n; (n = stream.read(buffer, sizeof buffer, token)) > 0;)
                    sum += n;
                return std::pair(sum, true);
            },
            {});
        if (total != blobSize)
            state.SkipWithError("short output");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * blobSize);
    state.counters["peak_rss_kb"] = static_cast<double>(peakResidentKilobytes());
}
BENCHMARK(BM_Blob8MiB_RunnerStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Blob8MiB_ShellToFile(benchmark::State& state)
{
    const BlobRepository& repository = BlobRepository::instance();
    // The output file lies in the temporary folder: each iteration overwrites it, and it goes away
    // with the folder. The id is plain hex and needs no quoting.
    const QByteArray command = "cd " + quoted(repository.dir.path()) + " && git cat-file blob "
        + repository.id.toLatin1() + " > " + quoted(repository.dir.filePath("blob.out"));
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        shell(command);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * blobSize);
}
BENCHMARK(BM_Blob8MiB_ShellToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

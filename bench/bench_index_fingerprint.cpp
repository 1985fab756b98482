// Cost of fingerprinting a large index file, measured against sha256sum over the same file (started in a session of
// its own, as Orvo starts git). Both report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Orvo::Infrastructure;

namespace {

constexpr qint64 indexSize = 50 * 1024 * 1024;

QByteArray quoted(const QString& text)
{
    return "'" + QFile::encodeName(text).replace("'", "'\\''") + "'";
}

// A git directory whose "index" holds 50 MiB of random bytes: the fingerprint hashes the file's
// bytes without looking at them, so their shape does not matter.
struct LargeIndex {
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-XXXXXX") };

    LargeIndex()
    {
        QFile file(dir.filePath(QStringLiteral("index")));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the index file");
        QByteArray block(1024 * 1024, Qt::Uninitialized);
        QRandomGenerator generator(42);
        for (qint64 written = 0; written < indexSize; written += block.size()) {
            generator.fillRange(reinterpret_cast<quint32*>(block.data()), block.size() / 4);
            if (file.write(block) != block.size())
                throw std::runtime_error("cannot write the index file");
        }
    }

    static const LargeIndex& instance()
    {
        static const LargeIndex index;
        return index;
    }
};

void BM_IndexFingerprint50MiB(benchmark::State& state)
{
    const LargeIndex& index = LargeIndex::instance();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const QString fingerprint = IndexFingerprint::read(index.dir.path(), {});
        if (fingerprint.size() != 64)
            state.SkipWithError("no fingerprint");
        benchmark::DoNotOptimize(fingerprint.constData());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * indexSize);
}
BENCHMARK(BM_IndexFingerprint50MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sha256sum50MiB(benchmark::State& state)
{
    const LargeIndex& index = LargeIndex::instance();
    const QByteArray command = "sha256sum " + quoted(index.dir.filePath(QStringLiteral("index"))) + " >/dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("sha256sum failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * indexSize);
}
BENCHMARK(BM_Sha256sum50MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

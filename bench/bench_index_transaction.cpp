// Cost of a guarded index write on a 50 MiB index: copy to a private index, compare it with the live one, and
// publish it with fsync of the file and its folder; measured against cp + sync + mv of the same file (started in a
// session of its own, as Orvo starts git). Both report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

using namespace Orvo::Infrastructure;

namespace {

constexpr qint64 indexSize = 50 * 1024 * 1024;

QByteArray quoted(const QString& text)
{
    return "'" + QFile::encodeName(text).replace("'", "'\\''") + "'";
}

// A git directory whose "index" holds 50 MiB of random bytes; the transaction never parses the index.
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

// Changes the last byte of the private index, as git's update of it would.
bool touchLastByte(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    char byte = 0;
    bool done = ::pread(descriptor, &byte, 1, indexSize - 1) == 1;
    byte = static_cast<char>(byte + 1);
    done = done && ::pwrite(descriptor, &byte, 1, indexSize - 1) == 1;
    ::close(descriptor);
    return done;
}

void BM_IndexTransactionCopyVerifyPublish50MiB(benchmark::State& state)
{
    const LargeIndex& index = LargeIndex::instance();
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto transaction = IndexTransaction::tryBegin(index.dir.path());
        if (!transaction) {
            state.SkipWithError("index is locked");
            break;
        }
        transaction->copy({});
        if (!touchLastByte(transaction->privateIndexPath()) || transaction->unchanged({})) {
            state.SkipWithError("private index not changed");
            break;
        }
        transaction->publish({});
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * indexSize);
}
BENCHMARK(BM_IndexTransactionCopyVerifyPublish50MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpSyncMv50MiB(benchmark::State& state)
{
    const LargeIndex& index = LargeIndex::instance();
    const QByteArray live = quoted(index.dir.filePath(QStringLiteral("index")));
    const QByteArray copy = quoted(index.dir.filePath(QStringLiteral("index.copy")));
    const QByteArray command = "cp " + live + " " + copy + " && sync " + copy + " && mv " + copy + " " + live;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("cp, sync or mv failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * indexSize);
}
BENCHMARK(BM_CpSyncMv50MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

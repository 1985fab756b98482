// The download of the Git LFS content of an incoming commit (five files of 1 MB from a plain-path remote): the
// transfer as synchronisation runs it (the tree's LFS check, then git-lfs through the transport) against git-lfs
// run by hand (in a session of its own, as Orvo starts git). Both report their CPU time as cpu_ms.

#include "BenchProcess.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

using namespace Orvo;

struct Downloads {
    Downloads()
    {
        Tests::installTestEnvironment();
        for (int n = 0; n < 5; ++n)
            contents.append(Tests::lfsContent(n, 1024 * 1024));
        Tests::useLfs(clone);
        clone.git({ u"remote"_s, u"add"_s, u"origin"_s, remote.bare.root() });
        commit = remote.publish(contents);
        clone.git({ u"fetch"_s, u"--quiet"_s, u"origin"_s });
    }

    void forget() const { QDir(QDir(clone.gitDir()).filePath(u"lfs/objects"_s)).removeRecursively(); }

    bool complete() const
    {
        for (const QByteArray& content : contents) {
            if (!QFileInfo::exists(Tests::lfsObjectPath(clone.gitDir(), content)))
                return false;
        }
        return true;
    }

    QList<QByteArray> contents;
    Tests::LfsRemote remote;
    Tests::TestRepository clone;
    QString commit;
};

void lfsDownloadThroughTheTransfer(benchmark::State& state)
{
    const Downloads downloads;
    const auto configuration = Tests::readRemote(downloads.clone);
    const auto transfer = Tests::lfsTransfer();
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        downloads.forget();
        cpu.resume();
        if (transfer.download(downloads.clone.root(), configuration, downloads.commit, nullptr, {}))
            state.SkipWithError("the download failed");
        cpu.pause();
        if (!downloads.complete())
            state.SkipWithError("the download missed content");
        cpu.resume();
    }
}

void lfsDownloadByHand(benchmark::State& state)
{
    const Downloads downloads;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        downloads.forget();
        cpu.resume();
        downloads.clone.git({ u"lfs"_s, u"fetch"_s, u"origin"_s, downloads.commit });
        cpu.pause();
        if (!downloads.complete())
            state.SkipWithError("the download missed content");
        cpu.resume();
    }
}

} // namespace

BENCHMARK(lfsDownloadThroughTheTransfer)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(lfsDownloadByHand)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

BENCHMARK_MAIN();

// The accounts file: loading and validating 100 accounts, and one locked update (lock file, load, validation,
// change, save through a flushed temporary file, flushed folder), measured against cp + sync + mv of the same
// file (started in a session of its own, as Orvo starts git). Each reports its CPU time as cpu_ms.
#include "Infrastructure/Accounts/AccountSettingsFile.h"

#include "BenchProcess.h"
#include "Domain/Accounts/AccountJson.h"
#include "Support/AccountSamples.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Orvo;
using namespace Orvo::Infrastructure;

namespace {

QByteArray quoted(const QString& text)
{
    return "'" + QFile::encodeName(text).replace("'", "'\\''") + "'";
}

// A settings folder whose accounts.json holds 100 saved accounts.
struct HundredAccounts {
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-XXXXXX") };
    QString path = dir.filePath(QStringLiteral("accounts.json"));

    HundredAccounts()
    {
        QList<Domain::AccountInfo> accounts;
        for (int i = 0; i < 100; ++i)
            accounts.append(Tests::AccountSamples::gitHub(QStringLiteral("user%1").arg(i), QString::number(1000 + i)));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Domain::AccountJson::writeDocument(accounts)) <= 0)
            throw std::runtime_error("cannot write the accounts file");
    }
};

void BM_AccountsLoad100(benchmark::State& state)
{
    HundredAccounts folder;
    AccountSettingsFile file(folder.path);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        auto accounts = file.load({});
        if (!accounts || accounts->size() != 100)
            state.SkipWithError("the accounts did not load");
        benchmark::DoNotOptimize(accounts);
    }
}
BENCHMARK(BM_AccountsLoad100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AccountsLockedUpdate100(benchmark::State& state)
{
    HundredAccounts folder;
    AccountSettingsFile file(folder.path);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        file.update(
            [](QList<Domain::AccountInfo> accounts) {
                accounts.move(0, accounts.size() - 1);
                return accounts;
            },
            {});
    }
}
BENCHMARK(BM_AccountsLockedUpdate100)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpSyncMvAccountsFile(benchmark::State& state)
{
    HundredAccounts folder;
    const QByteArray live = quoted(folder.path);
    const QByteArray copy = quoted(folder.path + QStringLiteral(".copy"));
    const QByteArray command = "cp " + live + " " + copy + " && sync " + copy + " && mv " + copy + " " + live;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Bench::runRaw(command) != 0)
            state.SkipWithError("cp, sync or mv failed");
    }
}
BENCHMARK(BM_CpSyncMvAccountsFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

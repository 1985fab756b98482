// The repository list: probing 500 listed folders four at a time through the list page's model (each probe the
// catalog port's on the thread pool, each row told as its probe starts and ends, the changed entries saved) next to
// the three git runs a probe makes for each folder (the folder's kind and top level, the branch HEAD names, the
// address of origin), each run over the 500 folders four at a time by xargs, started in a session of its own as Orvo
// starts git; wall and CPU time of both. And loading a 500-entry repositories.json into a new list through the store
// port. The counter longest_ui_turn_ms is the longest time the UI thread's event loop was held while the probes ran.
// The load reports its CPU time as cpu_ms.
#include "Application/Catalog/LocalRepositoriesModel.h"
#include "Application/Catalog/LocalRepositoryCatalog.h"
#include "Application/Catalog/RepositoryCatalogList.h"
#include "Application/Live/StatusBarState.h"
#include "BenchSupport.h"
#include "Desktop/Composition/RepositoryCatalogPort.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

using namespace Orvo;
using namespace Orvo::Bench;

namespace {

constexpr int folders = 500;

QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString listFile()
{
    return scratch().filePath(QStringLiteral("folders.txt"));
}

// The 500 repositories, made once by one shell loop; their paths one a line in folders.txt.
QStringList repositories()
{
    static const QStringList made = [] {
        const QString root = scratch().filePath(QStringLiteral("repositories"));
        QDir().mkpath(root);
        const QByteArray command = "cd '" + root.toLocal8Bit() + "' && for i in $(seq 0 "
            + QByteArray::number(folders - 1) + "); do git init -q -b main r$i || exit 1; done";
        if (runRaw(command) != 0)
            throw std::runtime_error("cannot make the repositories");
        QStringList paths;
        QFile list(listFile());
        if (!list.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the folder list");
        for (int index = 0; index < folders; ++index) {
            paths << QStringLiteral("%1/r%2").arg(root).arg(index);
            list.write(paths.last().toLocal8Bit() + '\n');
        }
        return paths;
    }();
    return made;
}

std::shared_ptr<Application::LocalRepositoryCatalog> catalog()
{
    const std::shared_ptr<Desktop::RepositoryCatalogPort> port = shell().repositoryCatalog;
    return std::make_shared<Application::LocalRepositoryCatalog>(port, port, port);
}

// The 500 repositories listed and saved to repositories.json (once).
std::shared_ptr<Application::LocalRepositoryCatalog> listedCatalog()
{
    static const std::shared_ptr<Application::LocalRepositoryCatalog> listed = [] {
        std::shared_ptr<Application::LocalRepositoryCatalog> made = catalog();
        finish(made->list().ensureLoadedAsync({}));
        for (const QString& path : repositories())
            made->list().addOrReplace(
                Domain::RepositoryEntry { .path = path, .name = Domain::RepositoryEntry::displayName(path) });
        finish(made->list().saveAsync({}));
        return made;
    }();
    return listed;
}

void probeListedFolders(benchmark::State& state)
{
    Application::StatusBarState statusBar;
    Application::LocalRepositoriesModel model(listedCatalog(), statusBar);
    model.rebuild();
    // The first probe may change entries and save them; the measured ones find them as they are.
    finish(model.probeAsync([] { return true; }, {}));
    // The folders have no origin, so the last run fails in each of them, as the probe's does.
    const QByteArray list = "< '" + listFile().toLocal8Bit() + "'";
    const QByteArray raw
        = "xargs -P4 -I{} git -C {} rev-parse --is-inside-git-dir --is-bare-repository --show-toplevel " + list
        + " > /dev/null && xargs -P4 -I{} git -C {} symbolic-ref --quiet HEAD " + list
        + " > /dev/null && { xargs -P4 -I{} git -C {} remote get-url origin " + list + " > /dev/null 2>&1 || true; }";
    Pairs pairs;
    UiTurnMeter meter;
    for (auto _ : state)
        pairs.time(
            state, [] {},
            [&] {
                meter.start();
                finish(model.probeAsync([] { return true; }, {}));
                meter.stop();
            },
            [&] {
                if (runRaw(raw) != 0)
                    throw std::runtime_error("raw rev-parse failed");
            });
    pairs.report(state, "model_ms", "raw_ms");
    state.counters["longest_ui_turn_ms"] = meter.longest();
    state.counters["rows"] = static_cast<double>(model.items().size());
}

void loadRepositoriesJson(benchmark::State& state)
{
    listedCatalog();
    qsizetype entries = 0;
    CpuTime cpu(state);
    for (auto _ : state) {
        Application::RepositoryCatalogList list(shell().repositoryCatalog);
        finish(list.ensureLoadedAsync({}));
        entries = list.entries().size();
    }
    if (entries != folders)
        state.SkipWithError("the list did not load every entry");
    state.counters["entries"] = static_cast<double>(entries);
}

} // namespace

BENCHMARK(probeListedFolders)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(loadRepositoriesJson)->Unit(benchmark::kMillisecond)->MinTime(1);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    Tests::installTestEnvironment();
    // The list lives in repositories.json of a settings folder of this run.
    QDir().mkpath(scratch().filePath(QStringLiteral("data/Orvo")));
    shell(scratch().filePath(QStringLiteral("data")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    finish(shell().workspace->disposeAsync());
    return 0;
}

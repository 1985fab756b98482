// Switching the theme while the main window shows the repository list with 20 repositories, as the appearance
// settings do: one change of the theme preference, from then until the window has drawn its next frame in the new
// colours. The composed shell runs offscreen in software, as the desktop tests run it; the switches alternate
// between Obsidian and White. Reported: the median wall time of one switch (the iteration time) and the CPU time
// the process spent on it (cpu_ms).
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QQuickWindow>

#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <stdexcept>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

constexpr int listed = 20;

void themeSwitchIn(benchmark::State& state)
{
    std::vector<std::unique_ptr<Tests::TestRepository>> repositories;
    Tests::ShellWindowRig rig;
    rig.composition->show();
    QQuickWindow& window = rig.window().window();
    awaitFrame(window);
    require(
        Tests::runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }),
        "the repository list was not shown");
    ViewModels::LocalRepositoriesViewModel& local = *rig.composition->shell().catalog().local();
    for (int index = 0; index < listed; ++index) {
        auto repository = std::make_unique<Tests::TestRepository>();
        repository->commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
        rig.storage->folderAnswer = { QUrl::fromLocalFile(repository->root()) };
        Bench::finish(local.addRepositoryCommand()->executeAsync());
        repositories.push_back(std::move(repository));
    }
    awaitFrame(window);
    Application::LayoutPreferences& layout = rig.composition->shell().workbench().layout();

    std::vector<double> times;
    bool obsidian = false;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        obsidian = !obsidian;
        const auto start = Bench::Clock::now();
        layout.setThemeIndex(obsidian ? 4 : 1);
        awaitFrame(window);
        const double took = Bench::seconds(Bench::Clock::now() - start);
        times.push_back(took);
        state.SetIterationTime(took);
    }
    state.counters["switch_ms"] = Bench::median(times) * 1000;
}

void themeSwitch(benchmark::State& state)
{
    Bench::skipOnFailure(state, themeSwitchIn);
}

} // namespace

BENCHMARK(themeSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    return Orvo::Bench::runWindowBenchmarks(argc, argv);
}

// The history pages through the history model over the shell's real ports (200,000 commits, a topic branch of three
// commits merged back every ten): the first page with its lane graph against the raw log command the reader runs for
// it, and each further page loaded after it, which should cost the same however many pages are already shown. Each
// reports its CPU time as cpu_ms.
#include "Application/Live/HistoryModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "BenchHistories.h"
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "Desktop/Composition/ShellServices.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace Orvo;
using Bench::finish;
using Bench::shell;
using Bench::valueOf;
using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

namespace {

constexpr int commits = 200000;

const Bench::MergedHistory& history()
{
    return Bench::mergedHistory<commits>();
}

// A root over the shell's workspace with the repository open, and a shown history model.
struct ModelRig {
    Application::Repository root { Application::RepositoryServices { .workspace = shell().workspace,
                                       .statusBar = std::make_shared<Application::StatusBarState>(),
                                       .dispatcher = std::make_shared<Desktop::ViewDispatcher>() },
        true };
    Application::HistoryModel model { root, shell().workspace };

    ModelRig()
    {
        model.setIsShown(true);
        root.apply(valueOf(shell().workspace->openAsync(history().dir.path(), {})));
        settle();
    }

    // Waits for the read as the application's event loop would, asleep between events, so that the time spent
    // waiting is not counted as CPU time.
    void settle() const
    {
        while (model.isReading())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
};

const Domain::HistoryFilter currentBranch { .text = {}, .allBranches = false, .isSearch = false, .path = {} };

void firstPageByModel(benchmark::State& state)
{
    ModelRig rig;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        rig.model.restart(currentBranch, false, false);
        rig.settle();
        if (rig.model.page().commits.size() != 100 || rig.model.page().graph.rows().size() != 100) {
            state.SkipWithError("unexpected first page");
            break;
        }
    }
}

void firstPageByGit(benchmark::State& state)
{
    const Bench::MergedHistory& repository = history();
    const auto runner
        = std::make_shared<const Infrastructure::GitProcessRunner>(std::make_shared<Infrastructure::GitExecutable>());
    const Infrastructure::PresetGitRunner preset(runner, Infrastructure::LocalGitPreset::fsmonitorOff());
    const QStringList arguments
        = Infrastructure::HistoryPageReader::arguments(repository.head, currentBranch.forPage(0, 1));
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        preset.readStream<int>(repository.dir.path(), arguments,
            [](Infrastructure::GitOutputStream& output, const Domain::CancellationToken& token) {
                char buffer[65536];
                while (output.read(buffer, sizeof buffer, token) > 0) { }
                return std::pair(0, true);
            },
            {});
    }
}

// The page after `state.range(0)` shown pages.
void nextPageByModel(benchmark::State& state)
{
    ModelRig rig;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        rig.model.restart(currentBranch, false, false);
        rig.settle();
        for (int page = 1; page < state.range(0); ++page)
            finish(rig.model.loadMoreAsync());
        cpu.resume();
        finish(rig.model.loadMoreAsync());
        if (rig.model.page().commits.size() != 100 * (state.range(0) + 1)) {
            state.SkipWithError("unexpected page count");
            break;
        }
    }
}

} // namespace

BENCHMARK(firstPageByGit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(firstPageByModel)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(nextPageByModel)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    return Orvo::Bench::runOverShell(argc, argv);
}

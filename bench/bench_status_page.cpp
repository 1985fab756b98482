// The file status page's view models over the head-less shell, on a repository with 10,000 and 20,000 untracked
// files: choosing every row of the unstaged list (what Ctrl+A hands the selection) until the stage button reads
// "Stage N files", and one batch of 64 edits landing in the shown list while every row is selected. Reported: wall
// time per iteration, cpu_ms, and the rows chosen.
#include "BenchProcess.h"
#include "BenchRepositories.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <chrono>
#include <memory>
#include <stdexcept>

using namespace Orvo;

namespace {

// The benchmark's untracked repository, made in the tests' environment.
std::unique_ptr<Tests::TestRepository> untrackedRepository(int files)
{
    Tests::installTestEnvironment();
    return Bench::untrackedRepository(files);
}

struct OpenPage {
    explicit OpenPage(int files)
        : repository(untrackedRepository(files))
    {
        shell.open(repository->root());
        if (shell.current.fileStatus->unstagedFiles()->count() != files)
            throw std::runtime_error("the lists do not show every file");
    }

    std::unique_ptr<Tests::TestRepository> repository;
    Tests::HeadlessShell shell;
};

void selectEveryRow(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    OpenPage page(files);
    ViewModels::FileStatusViewModel& lists = *page.shell.current.fileStatus;
    ViewModels::CommitViewModel& composer = *page.shell.current.commit;
    const QString expected = QStringLiteral("Stage %1 files").arg(files);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lists.unstagedSelection()->set(lists.unstagedFiles()->rows());
        if (composer.stageActionText() != expected)
            state.SkipWithError("the stage button does not count the rows");
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        cpu.pause();
        lists.unstagedSelection()->clear();
        cpu.resume();
    }
    state.counters["rows"] = files;
}

void batchOf64Edits(benchmark::State& state)
{
    const int files = static_cast<int>(state.range(0));
    OpenPage page(files);
    ViewModels::FileStatusViewModel& lists = *page.shell.current.fileStatus;
    lists.unstagedSelection()->set(lists.unstagedFiles()->rows());
    Application::StatusFiles& shown = page.shell.repository().status().unstaged();
    // 64 replacements spread over the list: each file's row turns into a modified one and back.
    QList<Domain::StatusDelta::Edit> forth;
    QList<Domain::StatusDelta::Edit> back;
    for (int edit = 0; edit < 64; ++edit) {
        const int index = edit * (files / 64);
        Domain::FileStatus changed = shown.at(index);
        forth.append({ .index = index, .file = Domain::FileStatus { changed.path, u'.', u'M' }, .replace = true });
        back.append({ .index = index, .file = changed, .replace = true });
    }
    Bench::CpuTime cpu(state);
    bool flip = false;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        shown.applyBatch(flip ? back : forth);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        flip = !flip;
    }
    state.counters["rows"] = files;
}

} // namespace

BENCHMARK(selectEveryRow)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(batchOf64Edits)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

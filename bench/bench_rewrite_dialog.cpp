// The edit-commits dialog over 500 commits, alone in a window of its own (offscreen, in software, as the desktop
// tests run it) over the head-less shell's view models:
// - opening: from "Edit commits from here" (the range read by git, 500 rows made) to the dialog's first frame, with
//   the row delegates it made (about one screenful);
// - a reorder by the keyboard: Alt+Down on the chosen row to the next frame (the row moved, the plan re-checked);
// - a reorder across the whole list: the newest row moved to the top through the view model, to the next frame.
// Paired with the read alone: raw "git rev-list" and "git log" of the same range. Reported: wall time per
// iteration and cpu_ms.
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Rewrite/CommitActionRig.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"

#include <benchmark/benchmark.h>

#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::require;

namespace {

constexpr int commitCount = 500;

struct OpenRepository {
    OpenRepository()
        : folder(Tests::commitsOnMain({}))
    {
        base = folder.head();
        Tests::addFileCommits(folder, QStringLiteral("main"), commitCount);
        first = Tests::commitNamed(folder, QStringLiteral("Commit 1"));
        rig = std::make_unique<Tests::PickerRig>(folder);
    }
    ViewModels::RewriteViewModel& rewrite() { return *rig->features().dialogs.rewrite; }
    QVariantMap properties() { return { { QStringLiteral("rewrite"), QVariant::fromValue(&rewrite()) } }; }
    // Asks for the edit from the oldest commit, as the history's menu does, and waits for its end.
    void request()
    {
        Tests::choose(*rig, folder, first);
        Tests::PickerRig::run(rewrite().requestRewriteCommand());
        require(rewrite().rows()->count() == commitCount, "the dialog does not show every commit");
    }

    Tests::TestRepository folder;
    QString base;
    QString first;
    std::unique_ptr<Tests::PickerRig> rig;
};

void openToFirstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenRepository open;
        Tests::ViewRig rig(QStringLiteral("RewriteDialog"), open.properties(), QSize(900, 700));
        int made = 0;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            open.request();
            rig.settle();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu.pause();
            made = Bench::madeRows(*rig.item(QStringLiteral("RewriteRows")));
            require(made > 0 && made < 100, "the list made no rows, or far more than it shows");
            open.rewrite().question()->cancel();
            rig.settle();
            cpu.resume();
        }
        state.counters["rows"] = commitCount;
        state.counters["delegates"] = made;
    });
}

void rawRangeRead(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenRepository open;
        const QString range = open.base + QStringLiteral("..HEAD");
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            open.folder.git(
                { QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("--min-parents=2"), range });
            open.folder.git(
                { QStringLiteral("log"), QStringLiteral("--reverse"), QStringLiteral("--format=%H%x00%B%x00"), range });
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
    });
}

void altDownToNextFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenRepository open;
        Tests::ViewRig rig(QStringLiteral("RewriteDialog"), open.properties(), QSize(900, 700));
        open.request();
        rig.settle();
        require(Tests::runUntil([&] { return rig.item(QStringLiteral("RewriteRows"))->hasActiveFocus(); }),
            "the list did not take the keyboard");
        bool down = true;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(&rig.window(), down ? Qt::Key_Down : Qt::Key_Up, Qt::AltModifier);
            rig.settle();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            down = !down;
        }
        require(open.rewrite().rows()->count() == commitCount, "rows were lost");
    });
}

void newestToTopToNextFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenRepository open;
        Tests::ViewRig rig(QStringLiteral("RewriteDialog"), open.properties(), QSize(900, 700));
        open.request();
        rig.settle();
        bool toTop = true;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            ViewModels::RewriteRows& rows = *open.rewrite().rows();
            ViewModels::RewriteRow* row = rows.rowAt(toTop ? commitCount - 1 : 0);
            const auto start = std::chrono::steady_clock::now();
            open.rewrite().moveTo(row, toTop ? 0 : commitCount - 1);
            rig.settle();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            toTop = !toTop;
        }
    });
}

} // namespace

BENCHMARK(openToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(rawRangeRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(altDownToNextFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(newestToTopToNextFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

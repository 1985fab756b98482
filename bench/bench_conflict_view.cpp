// The conflict views over the real view models of a merge git left stopped on conflicts, shown alone in a window,
// offscreen in software (1180 x 760): a file of 5,000 conflict blocks chosen in the conflict detail panel until the
// window has drawn its parts (from no file chosen), one block of it taken (the write, the file read again, and the
// frame of its parts); and the conflict files panel over 1,000 conflicted files made until its first frame.
// Reported: medians of wall and CPU time.
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <benchmark/benchmark.h>

#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <string>
#include <vector>

// Measures the conflict views by preparing a stopped merge untimed, then timing one step per
// iteration that ends only when the window has drawn. The fixture repositories are built once on
// first use; the benchmark that changes its merge works on a fetched copy, so the shared one keeps
// its blocks. Steps run through one timer that feeds both the iteration time and the reported
// medians, so the benchmarks are registered with manual time.
Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

// Wall and CPU time of each timed step; their medians reported under one name.
class Timings {
public:
    template <typename Step> void time(benchmark::State& state, Step step)
    {
        // CPU time is read first and last, so its span encloses the wall span. The step must do
        // its own waiting, since whatever is still pending when it returns is not counted.
        const double cpu = Bench::cpuSeconds();
        const Bench::Clock::time_point start = Bench::Clock::now();
        step();
        const double wall = Bench::seconds(Bench::Clock::now() - start);
        wall_.push_back(wall);
        cpu_.push_back(Bench::cpuSeconds() - cpu);
        // Manual timing takes one value per iteration, so call this once in each pass of the loop.
        state.SetIterationTime(wall);
    }
    void report(benchmark::State& state, const std::string& name) const
    {
        // The samples are in seconds and the counters in milliseconds: a median of 0.25 is
        // reported as 250. The CPU counter adds a suffix to the name, as in first_frame_ms_cpu.
        state.counters[name] = Bench::median(wall_) * 1000;
        state.counters[name + "_cpu"] = Bench::median(cpu_) * 1000;
    }

private:
    std::vector<double> wall_;
    std::vector<double> cpu_;
};

constexpr int blockCount = 5000;
constexpr int fileCount = 1000;

// One file whose every fifth line both branches changed: 5,000 blocks, four agreed lines between each (git joins
// conflicts closer than that into one).
const Tests::TestRepository& manyBlocks()
{
    // Built on the first call and kept until the process ends, so later callers share one
    // repository and must not alter its merge.
    static const std::unique_ptr<Tests::TestRepository> made = [] {
        auto folder = std::make_unique<Tests::TestRepository>();
        const auto text = [](const QByteArray& side) {
            QByteArray content;
            for (int block = 0; block < blockCount; ++block) {
                const QByteArray number = QByteArray::number(block);
                content += side + " line " + number + "\n";
                for (int context = 0; context < 4; ++context)
                    content += "context " + QByteArray::number(context) + ' ' + number + "\n";
            }
            return content;
        };
        folder->commitFile(QStringLiteral("big.txt"), text("base"), QStringLiteral("Base"));
        folder->git(
            { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("feature") });
        folder->commitFile(QStringLiteral("big.txt"), text("feature"), QStringLiteral("Feature"));
        folder->git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
        folder->commitFile(QStringLiteral("big.txt"), text("main"), QStringLiteral("Main"));
        // Both branches have moved on from Base, so git cannot fast-forward. A merge that stops on
        // conflicts exits with a failure status, which is the outcome wanted here.
        folder->tryGit({ QStringLiteral("merge"), QStringLiteral("feature") });
        return folder;
    }();
    return *made;
}

// 1,000 files in conflict.
const Tests::TestRepository& manyFiles()
{
    static const std::unique_ptr<Tests::TestRepository> made = [] {
        auto folder = std::make_unique<Tests::TestRepository>();
        const auto writeAll = [&](const QByteArray& content) {
            // The number is padded to four digits, so file 7 is dir/f0007.txt.
            for (int file = 0; file < fileCount; ++file)
                folder->write(QStringLiteral("dir/f%1.txt").arg(file, 4, 10, QLatin1Char('0')), content);
        };
        writeAll("base\n");
        folder->commitAll(QStringLiteral("Base"));
        folder->git(
            { QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("-c"), QStringLiteral("feature") });
        writeAll("feature\n");
        folder->commitAll(QStringLiteral("Feature"));
        folder->git({ QStringLiteral("switch"), QStringLiteral("-q"), QStringLiteral("main") });
        writeAll("main\n");
        folder->commitAll(QStringLiteral("Main"));
        folder->tryGit({ QStringLiteral("merge"), QStringLiteral("feature") });
        return folder;
    }();
    return *made;
}

QVariantMap pageOf(const Tests::MergeRig& merge)
{
    return { { QStringLiteral("page"), QVariant::fromValue(merge.shell.shell->conflictsPage()) } };
}

void fiveThousandBlocksFirstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        Tests::MergeRig merge(manyBlocks());
        ViewModels::ResolutionViewModel& resolution = merge.resolution();
        require(resolution.conflicts().size() == 1, "the file is not in conflict");
        // Kept before the loop because each iteration clears the selection and then chooses this
        // same row again.
        const ViewModels::ConflictRow row = resolution.conflicts().at(0);
        Tests::ViewRig panel(QStringLiteral("ConflictDetailPanel"), pageOf(merge), QSize(1180, 760));
        Timings timings;
        for (auto _ : state) {
            // Untimed return to the empty panel. The frame after it draws the cleared state, so
            // that work does not leak into the timed step.
            resolution.setSelectedConflict(std::nullopt);
            require(Tests::runUntil([&] { return merge.conflict().parts().isEmpty(); }), "the parts stayed");
            awaitFrame(panel.window());
            timings.time(state, [&] {
                resolution.setSelectedConflict(row);
                // The blocks reaching the view model is only half of the step; the frame awaited
                // next adds the drawing.
                require(Tests::runUntil([&] { return merge.blocks().size() == blockCount; }), "no blocks shown");
                awaitFrame(panel.window());
            });
        }
        timings.report(state, "first_frame_ms");
    });
}

void takeOneOfFiveThousandBlocks(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        // Git refuses to fetch into the checked-out branch without --update-head-ok.
        Tests::TestRepository folder;
        // A merge of its own, stopped on the same 5,000 blocks, since each iteration takes one of them.
        folder.git({ QStringLiteral("fetch"), QStringLiteral("-q"), QStringLiteral("--update-head-ok"),
            manyBlocks().root(), QStringLiteral("main:main"), QStringLiteral("feature:feature") });
        // The fetch moves main without touching the index or the working tree; the reset brings
        // both in line before the merge.
        folder.git({ QStringLiteral("reset"), QStringLiteral("-q"), QStringLiteral("--hard"), QStringLiteral("main") });
        folder.tryGit({ QStringLiteral("merge"), QStringLiteral("feature") });
        Tests::MergeRig merge(folder);
        Tests::ViewRig panel(QStringLiteral("ConflictDetailPanel"), pageOf(merge), QSize(1180, 760));
        // Expected number of blocks still in conflict, starting at 5,000 and lowered once per
        // iteration.
        int left = static_cast<int>(merge.blocks().size());
        require(left == blockCount, "the blocks were not read");
        awaitFrame(panel.window());
        Timings timings;
        for (auto _ : state) {
            // Read again each time, outside the timed step, because the previous take changed the
            // list.
            const ViewModels::ConflictPartRow block = merge.blocks().at(0);
            timings.time(state, [&] {
                merge.conflict().takeYoursCommand()->execute(QVariant::fromValue(block));
                // Both conditions are needed: the write has ended, and the file read again shows
                // one block fewer, 4,999 after the first take.
                require(Tests::runUntil(
                            [&] { return !merge.repository().isWriting() && merge.blocks().size() == left - 1; }),
                    "the block was not taken");
                awaitFrame(panel.window());
            });
            --left;
        }
        timings.report(state, "take_ms");
    });
}

void thousandFilesList(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        Tests::MergeRig merge(manyFiles());
        require(merge.resolution().conflicts().size() == fileCount, "the files are not in conflict");
        Timings timings;
        for (auto _ : state) {
            // The panel is local to the step, so each iteration builds a new one, and its
            // destruction at the end of the step is timed too.
            timings.time(state, [&] {
                Tests::ViewRig panel(QStringLiteral("ConflictFilesPanel"),
                    { { QStringLiteral("resolution"), QVariant::fromValue<QObject*>(&merge.resolution()) } },
                    QSize(360, 760));
                awaitFrame(panel.window());
            });
        }
        timings.report(state, "first_frame_ms");
    });
}

} // namespace

BENCHMARK(fiveThousandBlocksFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
// Each iteration uses up one block, so five leave 4,995 and the file stays nearly the same size
// throughout.
BENCHMARK(takeOneOfFiveThousandBlocks)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(thousandFilesList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

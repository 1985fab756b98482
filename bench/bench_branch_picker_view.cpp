// The branch picker's view in a window of its own (offscreen, in software, as the desktop tests run it) over the
// head-less shell's branch view model, on a repository with 5,000 and 10,000 local branches (the branch read keeps
// 5,000, so the second shows the truncation notice):
// - opening: the picker's open command (the list is current, so nothing is read again) and the view made, laid out
//   and drawn once;
// - one keystroke in the search box until the next frame: "topic-0123" typed a character at a time, then erased.
// Reported: wall time per iteration (to the next frame), cpu_ms, "before_frame_ms" (a keystroke until its events are
// handled: the filter and the list's rows, before the frame), the rows the list made, and "new_delegates", the row
// delegates typing made beyond those the list had (the list keeps the rows that stay and reuses those it lets go:
// about one screenful more, made the first time every shown row gives way to others).
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Shell/PickerRig.h"

#include <benchmark/benchmark.h>

#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <memory>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::require;

namespace {

struct OpenPicker {
    explicit OpenPicker(int count)
        : folder(Tests::pickerRepository())
    {
        QByteArray updates;
        for (int index = 0; index < count; ++index)
            updates += "create refs/heads/feature/topic-" + QByteArray::number(index).rightJustified(5, '0') + ' '
                + folder.head().toUtf8() + '\n';
        folder.git({ QStringLiteral("update-ref"), QStringLiteral("--stdin") }, updates);
        rig = std::make_unique<Tests::PickerRig>(folder);
        Tests::PickerRig::run(branches().openBranchPickerCommand());
        require(branches().rows()->local().size() >= 4999, "the picker does not list the branches");
    }
    ViewModels::BranchesViewModel& branches() const { return *rig->features().branches; }
    QVariantMap properties() const { return { { QStringLiteral("branches"), QVariant::fromValue(&branches()) } }; }

    Tests::TestRepository folder;
    std::unique_ptr<Tests::PickerRig> rig;
};

int delegates(const Tests::ViewRig& rig)
{
    return static_cast<int>(rig.items(QStringLiteral("BranchRow")).size());
}

// The row delegates not counted before (each is marked as it is counted): those the list made since.
int madeSince(const Tests::ViewRig& rig)
{
    int made = 0;
    for (QQuickItem* row : rig.items(QStringLiteral("BranchRow")))
        if (!row->property("benchCounted").toBool()) {
            row->setProperty("benchCounted", true);
            ++made;
        }
    return made;
}

void openPickerView(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenPicker open(static_cast<int>(state.range(0)));
        int made = 0;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            Tests::PickerRig::run(open.branches().openBranchPickerCommand());
            Tests::ViewRig rig(QStringLiteral("BranchPicker"), open.properties(), QSize(360, 620));
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu.pause();
            made = delegates(rig);
            require(made > 0 && made < 100, "the list made no rows, or far more than it shows");
            cpu.resume();
        }
        state.counters["rows_made"] = made;
    });
}

void filterPerKeystroke(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenPicker open(static_cast<int>(state.range(0)));
        Tests::ViewRig rig(QStringLiteral("BranchPicker"), open.properties(), QSize(360, 620));
        require(static_cast<bool>(rig.click(QStringLiteral("BranchSearchEditor"))), "the search box is not there");
        const int before = madeSince(rig);
        const QString typed = QStringLiteral("topic-0123");
        int next = 0;
        int made = 0;
        double beforeFrame = 0;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // Typing forth, then erasing back.
            const int step = next % (2 * static_cast<int>(typed.size()));
            if (step < typed.size())
                QTest::keyClick(&rig.window(), typed.at(step).toLatin1());
            else
                QTest::keyClick(&rig.window(), Qt::Key_Backspace);
            ++next;
            // The filtered list and the list view's new rows, before the frame is drawn.
            QCoreApplication::processEvents();
            beforeFrame += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            Tests::settleWindow(rig.window());
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu.pause();
            made += madeSince(rig);
            cpu.resume();
        }
        state.counters["rows_made"] = before;
        state.counters["new_delegates"] = made;
        state.counters["before_frame_ms"] = beforeFrame / std::max<double>(1, double(state.iterations()));
    });
}

} // namespace

BENCHMARK(openPickerView)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(filterPerKeystroke)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

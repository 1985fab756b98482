// One keystroke in the upstream picker's search box over 5,000 branches of the remote, from the key press until the
// window has drawn its next frame: the picker alone in a window over the sync panel of a real repository whose
// origin has 5,000 remote-tracking branches (every keystroke refilters them all and the list shows the rows in
// sight). The keystrokes alternate between "7" (a third of the branches match) and Backspace (all of them show
// again). The view renders in software offscreen, as the desktop tests run it. Reported: the wall time of one
// keystroke (the iteration time) and its CPU time (cpu_ms).
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Sync/SyncPanelRig.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

constexpr int branchCount = 5000;

void upstreamKeystroke(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        Tests::SyncPanelRig sync;
        const QString head = Tests::SyncPanelRig::idOf(sync.local, QStringLiteral("HEAD"));
        QByteArray refs;
        for (int branch = 0; branch < branchCount; ++branch)
            refs += "create refs/remotes/origin/topic-" + QByteArray::number(branch).rightJustified(4, '0') + ' '
                + head.toLatin1() + '\n';
        sync.local.git({ QStringLiteral("update-ref"), QStringLiteral("--stdin") }, refs);
        sync.open();
        require(sync.selection().branches().size() >= branchCount, "the remote's branches were not read");
        Tests::ViewRig picker(QStringLiteral("UpstreamPicker"),
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&sync.panel()) } }, QSize(292, 520));
        QQuickItem* search = picker.item(QStringLiteral("UpstreamSearchBox"));
        require(search != nullptr, "the picker has no search box");
        search->forceActiveFocus();
        awaitFrame(picker.window());
        bool digit = true;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            if (digit)
                QTest::keyClick(&picker.window(), '7');
            else
                QTest::keyClick(&picker.window(), Qt::Key_Backspace);
            awaitFrame(picker.window());
            digit = !digit;
        }
        require(sync.selection().search().size() <= 1, "the keystrokes did not reach the search");
    });
}

} // namespace

BENCHMARK(upstreamKeystroke)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

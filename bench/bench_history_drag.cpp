// The History page in the composed shell, its main window shown offscreen and drawn in software, over a history of
// 85,361 commits shaped like a large project's that merges topic branches (bench/BenchTopicHistory.h: several long
// lanes beside the short ones at every height), listed to its end first: then the list's scroll bar is pressed at
// its top and dragged with the mouse to its bottom and back, three times, 2 pixels a move, each move timed from the
// input to the frame that shows it. Every frame shows rows that were not shown before, so each draws a viewport of
// new rows. The argument is the share of the page the list takes, in percent, above the commit's details: 45, as a
// new window has it, or 85, the divider dragged down (more rows a frame). Reported: the median, p95 and longest frame
// (median_ms, p95_ms, longest_ms), the frames over 16 and over 33 ms, the UI thread's CPU time per frame
// (cpu_median_ms, cpu_p95_ms), the rows listed and the graph's lanes.
#include "Application/Live/LayoutPreferences.h"
#include "BenchSupport.h"
#include "BenchTopicHistory.h"
#include "BenchWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Domain/History/HistoryQuery.h"
#include "ViewModels/History/HistoryViewModel.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::percentile;
using Bench::require;
using Bench::threadMilliseconds;

namespace {

using Clock = std::chrono::steady_clock;

// As many commits as the history of a large, long-lived project that merges topic branches.
constexpr int commits = 85361;

const Bench::TopicHistory& history()
{
    static const Bench::TopicHistory shared(commits);
    return shared;
}

// The shell with the repository open on the History page, every page of the history listed.
struct ListedHistory {
    Tests::ShellWindowRig rig;

    ListedHistory()
    {
        rig.composition->show();
        awaitFrame(window());
        Bench::finish(rig.composition->shell().workbench().session().loadAsync(history().dir.path(), false));
        if (!Tests::runUntil([this] { return rig.shell().repository()->hasRepository() && rig.shell().history(); }))
            throw std::runtime_error("the repository did not open: " + rig.shell().statusBar()->status().toStdString());
        rig.shell().navigator()->setSection(Domain::WorkspaceSection::History);
        settle();
        while (list().page().hasMore) {
            auto* command = static_cast<ViewModels::AsyncCommand*>(list().loadMoreHistoryCommand());
            require(Tests::runUntil([command] { return command->canExecute(QVariant()); }),
                "the next page could not be asked for");
            Bench::finish(command->executeAsync());
        }
        settle();
        require(list().commits()->count() == commits, "the history was not listed to its end");
    }

    ViewModels::HistoryViewModel& list() const { return *rig.shell().history(); }
    QQuickWindow& window() const { return rig.window().window(); }
    void settle() const
    {
        require(Tests::runUntil([this] { return !list().isHistoryBusy(); }), "the history read did not end");
        awaitFrame(window());
    }
};

// The list's vertical scroll bar.
QQuickItem* scrollBarOf(QQuickItem* list)
{
    for (QQuickItem* child : list->childItems())
        if (child->inherits("QQuickScrollBar"))
            return child;
    for (QObject* child : list->findChildren<QObject*>())
        if (child->inherits("QQuickScrollBar"))
            return static_cast<QQuickItem*>(child);
    return nullptr;
}

void scrollBarDrag(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        ListedHistory page;
        QQuickItem* list = page.rig.item(QStringLiteral("HistoryList"));
        require(list != nullptr, "no commit list");
        QQuickItem* bar = scrollBarOf(list);
        require(bar != nullptr, "no scroll bar");
        QQuickWindow& window = page.window();
        std::vector<double> wall;
        std::vector<double> cpu;
        // One move of the pressed mouse to the bar's height, timed until its frame.
        const auto move = [&](double y) {
            const QPoint at = bar->mapToScene(QPointF(bar->width() / 2, y)).toPoint();
            const auto start = Clock::now();
            const double startCpu = threadMilliseconds();
            QTest::mouseMove(&window, at);
            awaitFrame(window);
            cpu.push_back(threadMilliseconds() - startCpu);
            wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        };
        // The share of the page the list takes, as the divider under it leaves it.
        page.rig.shell().historyPage().layout->setHistoryPanelRatio(static_cast<double>(state.range(0)) / 100);
        awaitFrame(window);
        for (auto _ : state) {
            list->setProperty("contentY", 0);
            awaitFrame(window);
            const double top = 1;
            const double bottom = bar->height() - 1;
            QTest::mousePress(&window, Qt::LeftButton, {}, bar->mapToScene(QPointF(bar->width() / 2, top)).toPoint());
            awaitFrame(window);
            double reached = 0;
            for (int round = 0; round < 3; ++round) {
                for (double y = top + 2; y <= bottom; y += 2)
                    move(y);
                reached = std::min(reached > 0 ? reached : list->property("contentY").toDouble(),
                    list->property("contentY").toDouble());
                for (double y = bottom - 2; y >= top; y -= 2)
                    move(y);
            }
            QTest::mouseRelease(&window, Qt::LeftButton, {}, bar->mapToScene(QPointF(bar->width() / 2, top)).toPoint());
            awaitFrame(window);
            const double end = list->property("contentHeight").toDouble() - list->height();
            require(reached > end * 0.95, "the drag did not reach the end of the list");
            require(list->property("contentY").toDouble() < end * 0.05, "the drag did not come back to the top");
        }
        state.counters["list_height"] = list->height();
        state.counters["rows"] = static_cast<double>(page.list().commits()->count());
        state.counters["lanes"] = static_cast<double>(page.list().commits()->graphLanes());
        state.counters["frames"] = static_cast<double>(wall.size());
        state.counters["median_ms"] = percentile(wall, 0.5);
        state.counters["p95_ms"] = percentile(wall, 0.95);
        state.counters["longest_ms"] = percentile(wall, 1);
        state.counters["over_16_ms"]
            = static_cast<double>(std::count_if(wall.begin(), wall.end(), [](double frame) { return frame > 16; }));
        state.counters["over_33_ms"]
            = static_cast<double>(std::count_if(wall.begin(), wall.end(), [](double frame) { return frame > 33; }));
        state.counters["cpu_median_ms"] = percentile(cpu, 0.5);
        state.counters["cpu_p95_ms"] = percentile(cpu, 0.95);
    });
}

} // namespace

BENCHMARK(scrollBarDrag)->Arg(45)->Arg(85)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

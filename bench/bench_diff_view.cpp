// The diff view control alone in a window of 1180 by 760, offscreen in software as the desktop tests run it, over
// presentations built before the timing starts:
// - documentToFirstFrame: a new file's presentation of 100,000 (or 10,000) lines set, until the window has drawn it;
// - pageDownFrames: 200 presses of Page Down from the top, each until its frame; reported: the median and the p95
//   frame (p95_ms), and the same of the process's CPU time per press (cpu_median_ms, cpu_p95_ms);
// - longLines: every visible row a line of 1,000,000 characters (or 60), the side division moved, until the frame;
// - layoutSwitch: unified to split and back on 100,000 lines, until the frame;
// - memory: the process's resident memory after creating the view, showing the diff and paging through it, less
//   before creating the view (control_mb, of the last iteration: the first also loads the module), for 10,000 and
//   100,000 lines.
// Each reports the iteration's wall time and the CPU time the process spent (cpu_ms).
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <unistd.h>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::percentile;
using Bench::require;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The CPU time the process has spent, in seconds.
double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A diff of `count` display lines of `width` characters: one hunk of context with a replaced line and two added
// lines every ten lines, as a source file's diff looks.
Domain::DiffPresentation presentationOf(int count, int width, const QString& path)
{
    QList<Domain::PatchLine> lines;
    lines.reserve(count + 1);
    lines.append(Domain::PatchLine { .kind = u'h', .text = QStringLiteral("@@ -1 +1 @@") });
    const QString filler(std::max(0, width - 12), u'x');
    int oldNumber = 1;
    int newNumber = 1;
    for (int index = 0; index < count; ++index) {
        const QString text = QStringLiteral("line %1 ").arg(index) + filler;
        switch (index % 10) {
        case 3: lines.append(Domain::PatchLine { .kind = u'-', .text = u'-' + text, .oldNumber = oldNumber++ }); break;
        case 4:
        case 5: lines.append(Domain::PatchLine { .kind = u'+', .text = u'+' + text, .newNumber = newNumber++ }); break;
        default:
            lines.append(Domain::PatchLine {
                .kind = u' ', .text = u' ' + text, .oldNumber = oldNumber++, .newNumber = newNumber++ });
        }
    }
    Domain::FileDiff diff;
    diff.lines = std::move(lines);
    Domain::DiffPresentation presentation = Domain::DiffPresentationBuilder::build(diff, path);
    presentation.source = Domain::DiffSource { .path = path, .version = QStringLiteral("working") };
    return presentation;
}

// The resident memory of the process, in bytes.
double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

// The diff view alone in its window.
class ViewWindow {
public:
    ViewWindow()
    {
        window_.resize(1180, 760);
        window_.setColor(Qt::white);
        engine_.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine_);
        component.setData("import Orvo\nDiffView {}\n", QUrl(QStringLiteral("qrc:/bench/View.qml")));
        object_.reset(component.create());
        view_ = qobject_cast<Desktop::DiffViewItem*>(object_.get());
        require(view_ != nullptr, "the diff view was not created");
        view_->setParentItem(window_.contentItem());
        view_->setSize(window_.size());
        window_.show();
        window_.requestActivate();
        require(Tests::runUntil([this] { return window_.isExposed(); }), "the window was not shown");
        awaitFrame(window_);
    }
    ~ViewWindow()
    {
        object_.reset();
        window_.close();
        QCoreApplication::processEvents();
    }
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    QQuickWindow& window() { return window_; }
    Desktop::DiffViewItem& view() { return *view_; }
    // Sets the document and waits for the frame that shows it, the deferred scroll applied.
    void show(const Domain::DiffPresentation& presentation)
    {
        view_->setPresentation(presentation);
        frame();
    }
    void frame()
    {
        QCoreApplication::processEvents();
        awaitFrame(window_);
    }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QObject> object_;
    Desktop::DiffViewItem* view_ = nullptr;
};

void documentToFirstFrameIn(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const Domain::DiffPresentation first = presentationOf(count, 60, QStringLiteral("first.cpp"));
    const Domain::DiffPresentation second = presentationOf(count, 60, QStringLiteral("second.cpp"));
    ViewWindow window;
    bool alternate = false;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        alternate = !alternate;
        const auto start = Clock::now();
        window.show(alternate ? first : second);
        state.SetIterationTime(secondsSince(start));
    }
}

void pageDownFramesIn(benchmark::State& state)
{
    const Domain::DiffPresentation presentation = presentationOf(100000, 60, QStringLiteral("long.cpp"));
    ViewWindow window;
    window.show(presentation);
    std::vector<double> frames;
    std::vector<double> frameCpu;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        cpu.pause();
        window.view().setPresentation(Domain::DiffPresentation::empty());
        window.show(presentation);
        window.view().rowPressed(0, Qt::LeftButton, 0);
        window.frame();
        cpu.resume();
        for (int press = 0; press < 200; ++press) {
            const auto start = Clock::now();
            const double startCpu = processSeconds();
            QTest::keyClick(&window.window(), Qt::Key_PageDown);
            window.frame();
            frames.push_back(secondsSince(start));
            frameCpu.push_back(processSeconds() - startCpu);
        }
        require(window.view().currentRow() > 5000, "Page Down did not move the selection");
    }
    state.counters["median_ms"] = percentile(frames, 0.5) * 1000;
    state.counters["p95_ms"] = percentile(frames, 0.95) * 1000;
    state.counters["cpu_median_ms"] = percentile(frameCpu, 0.5) * 1000;
    state.counters["cpu_p95_ms"] = percentile(frameCpu, 0.95) * 1000;
}

void longLinesIn(benchmark::State& state)
{
    const auto width = static_cast<int>(state.range(0));
    // Forty rows of the same long text: the view sees one long line per row, the process holds it once.
    QList<Domain::PatchLine> lines;
    const QString text = u'+' + QString(width - 1, u'y');
    for (int number = 1; number <= 40; ++number)
        lines.append(Domain::PatchLine { .kind = u'+', .text = text, .newNumber = number });
    Domain::DiffPresentation presentation;
    presentation.lines = lines;
    for (int index = 0; index < 40; ++index) {
        presentation.splitRows.append(Domain::DiffPair { .left = -1, .right = index });
        presentation.unifiedToSplit.append(index);
    }
    presentation.maxColumns = width;
    presentation.numberDigits = 2;
    ViewWindow window;
    window.view().setMode(1);
    window.show(presentation);
    // Scrolled far into the text where it can be.
    window.view().setHorizontalOffset(width > 1000 ? 400000 * Desktop::DiffViewItem::cellWidth() : 0);
    window.frame();
    bool wide = false;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        wide = !wide;
        const auto start = Clock::now();
        window.view().setSplitRatio(wide ? 0.6 : 0.5);
        window.frame();
        state.SetIterationTime(secondsSince(start));
    }
}

void layoutSwitchIn(benchmark::State& state)
{
    const Domain::DiffPresentation presentation = presentationOf(100000, 60, QStringLiteral("long.cpp"));
    ViewWindow window;
    window.show(presentation);
    window.view().rows()->setProperty("contentY", 50000 * 22.0 + 7);
    window.frame();
    bool split = false;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        split = !split;
        const auto start = Clock::now();
        window.view().setMode(split ? 1 : 0);
        window.frame();
        state.SetIterationTime(secondsSince(start));
    }
}

void memoryIn(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    const Domain::DiffPresentation presentation = presentationOf(count, 60, QStringLiteral("long.cpp"));
    double added = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const double before = residentBytes();
        const auto start = Clock::now();
        ViewWindow window;
        window.show(presentation);
        window.view().rowPressed(0, Qt::LeftButton, 0);
        for (int press = 0; press < 50; ++press) {
            QTest::keyClick(&window.window(), Qt::Key_PageDown);
            window.frame();
        }
        window.view().setMode(1);
        window.frame();
        state.SetIterationTime(secondsSince(start));
        added = residentBytes() - before;
    }
    state.counters["control_mb"] = added / (1024.0 * 1024.0);
}

void documentToFirstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, documentToFirstFrameIn);
}
void pageDownFrames(benchmark::State& state)
{
    Bench::skipOnFailure(state, pageDownFramesIn);
}
void longLines(benchmark::State& state)
{
    Bench::skipOnFailure(state, longLinesIn);
}
void layoutSwitch(benchmark::State& state)
{
    Bench::skipOnFailure(state, layoutSwitchIn);
}
void memory(benchmark::State& state)
{
    Bench::skipOnFailure(state, memoryIn);
}

} // namespace

BENCHMARK(documentToFirstFrame)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(pageDownFrames)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(longLines)->Arg(60)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(layoutSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(memory)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    return Orvo::Bench::runWindowBenchmarks(argc, argv);
}

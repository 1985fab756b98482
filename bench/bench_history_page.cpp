// The History page in the composed shell, its main window shown offscreen, over 100,000 commits made with git
// fast-import (a topic branch of three commits merged back every ten): the first page listed and drawn against the
// raw log command the reader runs for it (paired, wall and CPU ratios); the next page after 1, 10 and 30 shown
// pages, listed and drawn (flat in the page number is right; the rows arrive appended, never as a reset); the frame
// times while the list scrolls a viewport at a time through its first 5,000 rows, and through the whole history to
// its last row (scrollFrames/0), the pages read on the way included (p95 and longest; apart, the median of the first
// frames after a page's rows arrived and the p95 of the rest); the memory each further commit listed takes, resident
// and on the heap, against the bytes git log prints per commit; and the graph rows of 100 cells looked up and painted.
#include "BenchHistories.h"
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/History/CommitGraphCell.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Domain/History/HistoryQuery.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include <malloc.h>
#include <unistd.h>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

constexpr int commits = 100000;

const Bench::MergedHistory& history()
{
    return Bench::mergedHistory<commits>();
}

QByteArray quoted(const QString& argument)
{
    QByteArray text = argument.toUtf8();
    text.replace('\'', "'\\''");
    return '\'' + text + '\'';
}

// The shell with the repository open on the History page.
struct PageRig {
    Tests::ShellWindowRig rig;

    PageRig()
    {
        rig.composition->show();
        awaitFrame(window());
        Bench::finish(rig.composition->shell().workbench().session().loadAsync(history().dir.path(), false));
        if (!Tests::runUntil([this] { return rig.shell().repository()->hasRepository() && rig.shell().history(); }))
            throw std::runtime_error("the repository did not open: " + rig.shell().statusBar()->status().toStdString());
        rig.shell().navigator()->setSection(Domain::WorkspaceSection::History);
        settle();
    }

    ViewModels::HistoryViewModel& list() const { return *rig.shell().history(); }
    QQuickWindow& window() const { return rig.window().window(); }
    void settle() const
    {
        require(Tests::runUntil([this] { return !list().isHistoryBusy(); }), "the history read did not end");
        awaitFrame(window());
    }
    void restart() const
    {
        list().searchHistoryCommand()->execute();
        settle();
    }
    // The next page, appended. The command cannot run while the list is read again (a refresh the watcher started
    // reloads the pages shown), and would then do nothing: it is run once it can, and the page must have come.
    void loadMore() const
    {
        auto* command = static_cast<ViewModels::AsyncCommand*>(list().loadMoreHistoryCommand());
        require(Tests::runUntil([command] { return command->canExecute(QVariant()); }),
            "the next page could not be asked for");
        const int before = list().commits()->count();
        Bench::finish(command->executeAsync());
        require(list().commits()->count() == before + Domain::HistoryQuery::pageSize, "the next page did not come");
        awaitFrame(window());
    }
};

void firstPage(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        PageRig page;
        const Domain::HistoryFilter all { .text = {}, .allBranches = true, .isSearch = false, .path = {} };
        QByteArray raw = "git -C " + quoted(history().dir.path());
        for (const QString& argument : Infrastructure::HistoryPageReader::arguments(history().head, all.forPage(0, 1)))
            raw += ' ' + quoted(argument);
        raw += " >/dev/null";
        Bench::Pairs pairs;
        for (auto _ : state) {
            pairs.time(
                state, [] {}, [&] { page.restart(); }, [&] { require(Bench::runRaw(raw) == 0, "git log failed"); });
            require(page.list().commits()->count() == 100, "the first page is not 100 commits");
        }
        pairs.report(state, "page_ms", "git_log_ms");
    });
}

void nextPage(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        PageRig page;
        int resets = 0;
        QObject::connect(page.list().commits(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            cpu.pause();
            page.restart();
            const int before = resets;
            for (int shown = 1; shown < state.range(0); ++shown)
                page.loadMore();
            cpu.resume();
            page.loadMore();
            cpu.pause();
            require(page.list().commits()->count() == 100 * (state.range(0) + 1), "unexpected row count");
            require(resets == before, "a further page reset the list");
            cpu.resume();
        }
    });
}

void scrollFrames(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        PageRig page;
        QQuickItem* list = page.rig.item(QStringLiteral("HistoryList"));
        require(list != nullptr, "no commit list");
        std::vector<double> frames;
        // The first frames after a page read's rows were appended, apart from the others.
        std::vector<double> paged;
        std::vector<double> scrolled;
        // The rows to scroll through; 0: the whole history, to the end of its last page.
        const int rows = static_cast<int>(state.range(0));
        const auto more = [&] {
            if (rows > 0)
                return list->property("contentY").toDouble() / 28 < rows;
            const double end = list->property("contentHeight").toDouble() - list->height();
            return list->property("contentY").toDouble() < end - 1
                || page.list().loadMoreHistoryCommand()->canExecute();
        };
        for (auto _ : state) {
            page.restart();
            list->setProperty("contentY", 0);
            awaitFrame(page.window());
            int listed = page.list().commits()->count();
            while (more()) {
                const double step = list->height();
                const bool appended = page.list().commits()->count() != listed;
                listed = page.list().commits()->count();
                const auto start = Bench::Clock::now();
                list->setProperty("contentY", list->property("contentY").toDouble() + step);
                awaitFrame(page.window());
                const double frame = Bench::seconds(Bench::Clock::now() - start) * 1000;
                frames.push_back(frame);
                (appended ? paged : scrolled).push_back(frame);
                require(Tests::runUntil([&] { return !page.list().isHistoryBusy(); }), "a page read did not end");
            }
        }
        const auto at = [](std::vector<double>& values, int percent) {
            std::sort(values.begin(), values.end());
            return values.empty() ? 0.0 : values.at(values.size() * percent / 100);
        };
        state.counters["rows"] = static_cast<double>(page.list().commits()->count());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["p95_ms"] = at(frames, 95);
        state.counters["longest_ms"] = frames.back();
        state.counters["median_ms"] = at(frames, 50);
        state.counters["page_frames"] = static_cast<double>(paged.size());
        state.counters["page_frames_median_ms"] = at(paged, 50);
        state.counters["scroll_only_p95_ms"] = at(scrolled, 95);
    });
}

// The process's resident bytes now.
double residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * static_cast<double>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Bytes malloc has handed out and not had back.
double heapBytes()
{
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// What listing more commits costs in memory: from a list of `settlePages` pages whose window has drawn and made
// every row item it keeps (a list view makes the rows beyond its edges over the frames after a change, a fixed
// number however long the list), the page loads until `state.range(0)` pages are listed; the growth of the resident
// set and of the heap per commit added, against the bytes per commit the raw log command prints for the same pages.
void memoryPerCommit(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        constexpr int settlePages = 5;
        PageRig page;
        const int pages = static_cast<int>(state.range(0));
        double resident = 0;
        double heap = 0;
        double added = 0;
        for (auto _ : state) {
            page.restart();
            for (int shown = 1; shown < settlePages; ++shown)
                page.loadMore();
            for (int frame = 0; frame < 20; ++frame)
                awaitFrame(page.window());
            ::malloc_trim(0);
            const double residentBefore = residentBytes();
            const double heapBefore = heapBytes();
            for (int shown = settlePages; shown < pages; ++shown)
                page.loadMore();
            added = page.list().commits()->count() - 100 * settlePages;
            require(added == 100.0 * (pages - settlePages), "unexpected row count");
            resident = (residentBytes() - residentBefore) / added;
            heap = (heapBytes() - heapBefore) / added;
        }
        const Domain::HistoryFilter all { .text = {}, .allBranches = true, .isSearch = false, .path = {} };
        const Tests::GitOutput log = Tests::TestRepository::runGit(
            history().dir.path(), Infrastructure::HistoryPageReader::arguments(history().head, all.forPage(0, pages)));
        require(log.exitCode == 0, "git log failed");
        // The command asks for one commit beyond the pages, to know whether more follow.
        const double logged = static_cast<double>(log.standardOutput.size()) / (100.0 * pages + 1);
        state.counters["commits_added"] = added;
        state.counters["resident_bytes_per_commit"] = resident;
        state.counters["heap_bytes_per_commit"] = heap;
        state.counters["git_log_bytes_per_commit"] = logged;
        state.counters["resident_to_log"] = resident / logged;
        state.counters["heap_to_log"] = heap / logged;
    });
}

void graphCells(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        PageRig page;
        ViewModels::HistoryList* rows = page.list().commits();
        QImage image(static_cast<int>(Desktop::CommitGraphCell::widthFor(rows->graphLanes())), 28,
            QImage::Format_ARGB32_Premultiplied);
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            for (int i = 0; i < 100; ++i) {
                const std::optional<Domain::GraphRow> row = rows->graph().rowOf(rows->commits().at(i).id);
                require(row.has_value(), "a row of the first page has no graph row");
                QPainter painter(&image);
                Desktop::CommitGraphCell::paintRow(painter, *row, 28, false);
            }
        }
    });
}

} // namespace

BENCHMARK(firstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(nextPage)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollFrames)->Arg(5000)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(memoryPerCommit)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(graphCells)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

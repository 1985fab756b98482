// The History page in the composed shell, its main window shown offscreen, over 100,000 commits made with git
// fast-import (a topic branch of three commits merged back every ten): the first page listed and drawn against the
// raw log command the reader runs for it (paired, wall and CPU ratios); the next page after 1, 10 and 30 shown
// pages, listed and drawn (flat in the page number is right; the rows arrive appended, never as a reset); the frame
// times while the list scrolls a viewport at a time through its first 5,000 rows, the pages read on the way
// included (p95 and longest); and 100 graph cells painted.
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Controls/CommitGraphCell.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/HistoryViewModel.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

constexpr int commits = 100000;

struct MergedHistory {
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-history-page-XXXXXX") };
    QString head;

    MergedHistory()
    {
        Tests::TestRepository::runGit(dir.path(), { "init", "-q", "-b", "main" });
        QByteArray stream;
        int mark = 0;
        auto commit = [&](const QByteArray& message, int first, int second) {
            ++mark;
            stream += "commit refs/heads/main\nmark :" + QByteArray::number(mark)
                + "\ncommitter Bench <bench@example.com> " + QByteArray::number(1700000000 + mark) + " +0000\ndata "
                + QByteArray::number(message.size()) + "\n" + message + "\n";
            if (first)
                stream += "from :" + QByteArray::number(first) + "\n";
            if (second)
                stream += "merge :" + QByteArray::number(second) + "\n";
            stream += "\n";
            return mark;
        };
        int main = commit("root\n", 0, 0);
        while (mark < commits - 10) {
            const int fork = main;
            for (int i = 0; i < 6; ++i)
                main = commit(
                    "Change " + QByteArray::number(mark) + " on main with a subject of usual length\n", main, 0);
            int topic = fork;
            for (int i = 0; i < 3; ++i)
                topic = commit("Topic change " + QByteArray::number(mark) + "\n", topic, 0);
            main = commit("Merge topic " + QByteArray::number(mark) + "\n", main, topic);
        }
        stream += "reset refs/heads/main\nfrom :" + QByteArray::number(main) + "\n\n";
        if (Tests::TestRepository::runGit(dir.path(), { "fast-import", "--quiet" }, stream).exitCode != 0)
            throw std::runtime_error("fast-import failed");
        Tests::TestRepository::runGit(dir.path(), { "checkout", "-q", "main" });
        head = Tests::TestRepository::runGit(dir.path(), { "rev-parse", "HEAD" }).text();
    }
};

const MergedHistory& history()
{
    static const MergedHistory shared;
    return shared;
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
        rig.remember(history().dir.path());
        rig.composition->show();
        require(Tests::runUntil([this] { return rig.shell().repository()->hasRepository() && rig.shell().history(); }),
            "the repository did not open");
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
    void loadMore() const
    {
        Bench::finish(static_cast<ViewModels::AsyncCommand*>(list().loadMoreHistoryCommand())->executeAsync());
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
        for (auto _ : state) {
            page.restart();
            list->setProperty("contentY", 0);
            awaitFrame(page.window());
            while (list->property("contentY").toDouble() / 28 < 5000) {
                const double step = list->height();
                const auto start = Bench::Clock::now();
                list->setProperty("contentY", list->property("contentY").toDouble() + step);
                awaitFrame(page.window());
                frames.push_back(Bench::seconds(Bench::Clock::now() - start) * 1000);
                require(Tests::runUntil([&] { return !page.list().isHistoryBusy(); }), "a page read did not end");
            }
        }
        std::sort(frames.begin(), frames.end());
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["p95_ms"] = frames.at(frames.size() * 95 / 100);
        state.counters["longest_ms"] = frames.back();
        state.counters["median_ms"] = frames.at(frames.size() / 2);
    });
}

void graphCells(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        PageRig page;
        ViewModels::HistoryList* rows = page.list().commits();
        std::vector<std::unique_ptr<Desktop::CommitGraphCell>> cells;
        for (int i = 0; i < 100; ++i) {
            auto cell = std::make_unique<Desktop::CommitGraphCell>();
            cell->setGraph(rows);
            cell->setCommitId(rows->commits().at(i).id);
            cell->setSize(QSizeF(cell->implicitWidth(), 28));
            cells.push_back(std::move(cell));
        }
        QImage image(static_cast<int>(cells.front()->implicitWidth()), 28, QImage::Format_ARGB32_Premultiplied);
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            for (const auto& cell : cells) {
                QPainter painter(&image);
                cell->paint(&painter);
            }
        }
    });
}

} // namespace

BENCHMARK(firstPage)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(nextPage)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(scrollFrames)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(graphCells)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

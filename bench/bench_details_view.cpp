// The blame view and the commit details panel each in a window of their own (offscreen, in software, as the desktop
// tests run them) over the head-less shell's view models, on a repository whose last commit adds a 100,000-line file:
// - the blame of that file (and of files of 2,001 and 20,000 such lines), from the open to the first frame showing
//   its lines, paired with `git blame --porcelain` of the same file at the same commit followed by a frame of the
//   window; beside it, untimed in the pair, the time to the frame after the whole file was read ("whole_ms");
// - the commit's diff of that file, from choosing the file to the first frame showing its rows (a diff this long is
//   withheld at first: the time includes "Load limited preview" and the preview's rows), paired with `git show` of
//   that file in that commit;
// - scrolling each through all its lines, a screenful per frame: the longest and the 95th-percentile frame.
// Reported: wall time per iteration, the paired medians (wall and cpu, ours and git's) with both ratios, cpu_ms, and
// the frame figures in milliseconds.
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/FileActionsViewModel.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::require;

namespace {

constexpr int lineCount = 100000;

// A repository whose second commit adds big.c, by default 100,000 short lines of code.
std::unique_ptr<Tests::TestRepository> bigFile(int lines)
{
    auto repository = std::make_unique<Tests::TestRepository>();
    repository->commitFile(QStringLiteral("keep.txt"), "k\n", QStringLiteral("Start"));
    QByteArray text;
    text.reserve(lines * 40);
    for (int line = 0; line < lines; ++line)
        text += "v" + QByteArray::number(line) + "=" + QByteArray::number(line % 97) + ";\n";
    repository->commitFile(QStringLiteral("big.c"), text, QStringLiteral("Add big.c"));
    return repository;
}

struct OpenShell {
    explicit OpenShell(int lines = lineCount)
        : repository(bigFile(lines))
    {
        shell.open(repository->root());
        require(shell.repository().hasRepository() && shell.current.history && shell.current.blame,
            "the repository did not open with its history and blame");
        head = repository->head();
    }
    QByteArray git(const QString& arguments) const
    {
        return "cd '" + repository->root().toUtf8() + "' && git " + arguments.toUtf8() + " >/dev/null";
    }

    std::unique_ptr<Tests::TestRepository> repository;
    Tests::HeadlessShell shell;
    QString head;
};

// Moves the list a screenful per frame from top to bottom; the frame times in milliseconds, sorted.
std::vector<double> scrollThrough(QQuickWindow& window, QQuickItem& list)
{
    std::vector<double> frames;
    const double height = list.height();
    list.setProperty("contentY", 0.0);
    Bench::awaitFrame(window);
    double end = list.property("contentHeight").toDouble() - height;
    QElapsedTimer clock;
    for (double y = height; y < end; y += height) {
        clock.start();
        list.setProperty("contentY", y);
        Bench::awaitFrame(window);
        frames.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // The list learns its real height as it lays out rows.
        end = list.property("contentHeight").toDouble() - height;
    }
    std::sort(frames.begin(), frames.end());
    return frames;
}

void requireAllLines(const ViewModels::BlameViewModel& blame, int lines = lineCount)
{
    const bool read = Tests::runUntil([&] { return !blame.isBusy() && !blame.rows().isEmpty(); });
    if (!read || blame.rows().size() != lines)
        throw std::runtime_error(
            ("the blame did not show every line: " + QString::number(blame.rows().size()) + u' ' + blame.message())
                .toStdString());
}

// Scrolls the list through all its rows once per iteration, timing each iteration by hand; reports the frames of
// the last one.
void timeScrolling(benchmark::State& state, QQuickWindow& window, QQuickItem& list)
{
    std::vector<double> frames;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frames = scrollThrough(window, list);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    require(!frames.empty(), "the list did not scroll");
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["p95_frame_ms"] = frames.at(frames.size() * 95 / 100);
    state.counters["longest_frame_ms"] = frames.back();
}

// Pairs, per iteration, showing something from its hidden state to the first frame with it against the raw git
// command that reads the same; `hide` goes back to the hidden state and waits for its frame.
void pairFirstFrames(benchmark::State& state, QQuickWindow& window, const std::function<void()>& hide,
    const std::function<void()>& show, const QByteArray& raw)
{
    Bench::Pairs pairs;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        pairs.time(
            state,
            [&] {
                hide();
                Bench::awaitFrame(window);
            },
            [&] {
                show();
                Bench::awaitFrame(window);
            },
            [&] { require(Bench::runRaw(raw) == 0, "git failed"); });
    }
    pairs.report(state, "orvo_ms", "git_ms");
    state.counters["lines"] = lineCount;
}

// The first frame showing the blamed lines, the first of them the file's own first lines, against git's blame and a
// frame of the window; every line must then be read (untimed), and the frame after that is reported apart.
void blameToFirstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        const int lines = static_cast<int>(state.range(0));
        OpenShell open(lines);
        ViewModels::BlameViewModel& blame = *open.shell.current.blame;
        Tests::ViewRig rig(QStringLiteral("BlameView"), { { QStringLiteral("blame"), QVariant::fromValue(&blame) } },
            QSize(1100, 700));
        const QByteArray raw = open.git(QStringLiteral("blame --porcelain ") + open.head + QStringLiteral(" -- big.c"));
        Bench::Pairs pairs;
        std::vector<double> whole;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            pairs.time(
                state,
                [&] {
                    blame.setIsOpen(false);
                    Bench::awaitFrame(rig.window());
                },
                [&](Bench::Pairs::Pause& pause) {
                    const auto start = std::chrono::steady_clock::now();
                    blame.openAsync(QStringLiteral("big.c"), open.head);
                    const bool shown = Tests::runUntil([&] { return !blame.rows().isEmpty() || !blame.isBusy(); });
                    require(shown && !blame.rows().isEmpty() && blame.rows().first().line.number == 1
                            && blame.rows().first().line.text == QStringLiteral("v0=0;"),
                        "the blame's first rows are not the file's first lines");
                    Bench::awaitFrame(rig.window());
                    pause.pause();
                    requireAllLines(blame, lines);
                    Bench::awaitFrame(rig.window());
                    whole.push_back(
                        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                    pause.resume();
                },
                [&] {
                    require(Bench::runRaw(raw) == 0, "git failed");
                    Bench::awaitFrame(rig.window());
                });
        }
        pairs.report(state, "orvo_ms", "git_ms");
        std::sort(whole.begin(), whole.end());
        state.counters["whole_ms"] = whole.empty() ? 0 : whole.at(whole.size() / 2);
        state.counters["lines"] = lines;
    });
}

void blameScrolling(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenShell open;
        ViewModels::BlameViewModel& blame = *open.shell.current.blame;
        Tests::ViewRig rig(QStringLiteral("BlameView"), { { QStringLiteral("blame"), QVariant::fromValue(&blame) } },
            QSize(1100, 700));
        blame.openAsync(QStringLiteral("big.c"), open.head);
        requireAllLines(blame);
        timeScrolling(state, rig.window(), *rig.item(QStringLiteral("BlameLines")));
    });
}

struct DetailsWindow {
    explicit DetailsWindow(OpenShell& open)
        : history(*open.shell.current.history)
        , rig(QStringLiteral("CommitDetailsPanel"),
              { { QStringLiteral("history"), QVariant::fromValue(&history) },
                  { QStringLiteral("files"), QVariant::fromValue(open.shell.current.files) },
                  { QStringLiteral("blame"), QVariant::fromValue(open.shell.current.blame) } },
              QSize(1400, 900))
    {
        history.model().setSelected(Domain::HistoryCommit { .id = open.head });
        require(Tests::runUntil([&] { return !details().isBusy() && details().panel()->details().has_value(); }),
            "the commit's details did not land");
    }
    ViewModels::CommitDetailsViewModel& details() const { return *history.details(); }
    // Chooses big.c and, as its diff passes the rows shown at once, loads its limited preview; waits until its
    // rows are there.
    void choose() const
    {
        details().panel()->setSelectedIndex(0);
        const bool withheld = Tests::runUntil([&] {
            return !details().diff()->isBusy() && details().diff()->document().presentation.source.has_value();
        });
        require(withheld && details().diff()->canPreview(), "the diff offers no limited preview");
        Tests::awaitOnThisThread(
            static_cast<ViewModels::AsyncCommand*>(details().diff()->loadPreviewCommand())->executeAsync());
        const bool read = Tests::runUntil([&] {
            return !details().diff()->isBusy() && details().diff()->document().presentation.source.has_value();
        });
        const Domain::DiffDocument& document = details().diff()->document();
        if (!read || document.lines().isEmpty())
            throw std::runtime_error(("the diff did not show every line: " + QString::number(document.lines().size())
                + u' ' + document.message)
                                         .toStdString());
    }

    ViewModels::HistoryViewModel& history;
    Tests::ViewRig rig;
};

void commitDiffToFirstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenShell open;
        DetailsWindow window(open);
        pairFirstFrames(
            state, window.rig.window(), [&] { window.details().panel()->setSelectedIndex(-1); },
            [&] { window.choose(); },
            open.git(QStringLiteral("show --format= ") + open.head + QStringLiteral(" -- big.c")));
    });
}

void commitDiffScrolling(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        OpenShell open;
        DetailsWindow window(open);
        window.choose();
        Bench::awaitFrame(window.rig.window());
        QQuickItem* diffRows = window.rig.item(QStringLiteral("CommitDiffView"));
        require(diffRows != nullptr, "no diff view");
        QQuickItem* list = qvariant_cast<QQuickItem*>(diffRows->property("rows"));
        require(list != nullptr, "the diff view has no row list");
        timeScrolling(state, window.rig.window(), *list);
        state.counters["preview_lines"] = static_cast<double>(window.details().diff()->document().lines().size());
    });
}

} // namespace

BENCHMARK(blameToFirstFrame)
    ->Arg(2001)
    ->Arg(20000)
    ->Arg(lineCount)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);
BENCHMARK(blameScrolling)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(commitDiffToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(commitDiffScrolling)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

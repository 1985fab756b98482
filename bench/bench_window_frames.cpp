// The frames of the composed window: the whole shell composed as the application composes it, its main window shown
// offscreen and drawn in software, a repository of each benchmark's own opened in it as the last one remembered, and
// each step timed from the user's input to the frame that shows its answer:
// - diffPageDown: a new file of 50,000 lines (the most the window's diff shows whole: a longer one is offered as
//   a preview of its first rows) chosen in the unstaged list, its diff shown beside it, then 200 presses of Page
//   Down in the diff, each until its frame;
// - statusListScroll: 20,000 untracked files, the unstaged list scrolled a viewport at a time from its top to its
//   end, each step until its frame;
// - branchPickerTyping: 5,000 local branches, the picker opened from the branch button, "topic-0123" typed into its
//   search box a character at a time and erased again, each keystroke until its frame;
// - editBurst: 10,000 committed files, 64 of them edited at once while the window watches, until the unstaged list
//   shows all 64 and the window has drawn it (every other round puts the files back, until the list shows none);
//   the edits are written on a thread of their own, as another program's. Reported beside the wall time: the UI
//   thread's CPU time over it ("ui_cpu_median_ms", every turn of the event loop the burst caused, its frames
//   included), the snapshots the live refresh applied for it ("refreshes": one is right) and a raw `git status` of
//   the same repository afterwards.
// Reported for the frames: the median, p95 and longest frame (median_ms, p95_ms, longest_ms, and longest_step, the
// step it was) and the same of the UI thread's CPU time per step.
#include "BenchProcess.h"
#include "BenchWindow.h"
#include "Desktop/Controls/Diff/DiffViewItem.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Support/LargeRepository.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Shell/ShellViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::percentile;
using Bench::require;
using Bench::threadMilliseconds;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The wall and UI-thread CPU time of every timed step.
struct Frames {
    std::vector<double> wall;
    std::vector<double> cpu;

    void time(const std::function<void()>& step)
    {
        const auto start = Clock::now();
        const double startCpu = threadMilliseconds();
        step();
        cpu.push_back(threadMilliseconds() - startCpu);
        wall.push_back(millisecondsSince(start));
    }
    void report(benchmark::State& state) const
    {
        state.counters["steps"] = static_cast<double>(wall.size());
        state.counters["median_ms"] = percentile(wall, 0.5);
        state.counters["p95_ms"] = percentile(wall, 0.95);
        state.counters["longest_ms"] = percentile(wall, 1);
        // Which step the longest frame was, counted from 0 in the order the steps ran.
        state.counters["longest_step"]
            = wall.empty() ? 0.0 : static_cast<double>(std::max_element(wall.begin(), wall.end()) - wall.begin());
        state.counters["cpu_median_ms"] = percentile(cpu, 0.5);
        state.counters["cpu_p95_ms"] = percentile(cpu, 0.95);
    }
};

// The shell composed over a data folder of its own, the repository remembered as the last one, the window shown and
// the repository open with its live refresh watching.
struct OpenWindow {
    explicit OpenWindow(const QString& root)
    {
        rig.remember(root);
        rig.composition->show();
        require(Tests::runUntil([this] {
            const Application::Repository* repository = rig.shell().repository();
            QQuickItem* live = rig.item(QStringLiteral("LiveRefreshText"));
            return repository != nullptr && repository->hasRepository() && !repository->isBusy() && live != nullptr
                && live->property("text").toString() == QStringLiteral("Watching for changes");
        }),
            "the repository did not open");
        frame();
    }

    QQuickWindow& window() const { return rig.window().window(); }
    ViewModels::FileStatusViewModel& lists() const { return *rig.shell().fileStatusPage().fileStatus; }
    // Everything the input queued handled, then the next frame.
    void frame() const
    {
        QCoreApplication::processEvents();
        Bench::awaitFrame(window());
    }

    Tests::ShellWindowRig rig;
};

// Runs the event loop until the condition holds, looking again only when one of the signals fires (nothing polls,
// so the UI thread's time is the work's); false after a minute.
template <typename Sender, typename... Changes>
bool waitFor(const std::function<bool()>& done, Sender* sender, Changes... changes)
{
    if (done())
        return true;
    QEventLoop loop;
    QList<QMetaObject::Connection> connections;
    (connections.append(QObject::connect(sender, changes, &loop,
         [&] {
             if (done())
                 loop.quit();
         })),
        ...);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(60000);
    loop.exec();
    for (const QMetaObject::Connection& connection : connections)
        QObject::disconnect(connection);
    return done();
}

void diffPageDown(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        constexpr int lines = Domain::FileDiffText::rowLimit;
        Tests::TestRepository repository;
        repository.commitFile(QStringLiteral("keep.txt"), "k\n", QStringLiteral("Start"));
        QByteArray text;
        for (int line = 0; line < lines; ++line)
            text += "line " + QByteArray::number(line) + " of the new file\n";
        repository.write(QStringLiteral("long.txt"), text);
        OpenWindow open(repository.root());
        QQuickItem* list = open.rig.item(QStringLiteral("UnstagedList"));
        require(list != nullptr, "no unstaged list");
        QQuickItem* row = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, 0));
        require(static_cast<bool>(Tests::click(row, QStringLiteral("long.txt row"))), "the row was not clicked");
        ViewModels::WorkingDiffViewModel& working = *open.rig.shell().workingDiff();
        if (!Tests::runUntil(
                [&] { return !working.diff()->isBusy() && working.diff()->document().lines().size() >= lines; }))
            throw std::runtime_error("the diff was not shown: " + working.diff()->message().toStdString());
        open.frame();
        auto* view = qobject_cast<Desktop::DiffViewItem*>(open.rig.item(QStringLiteral("FileDiffView")));
        require(view != nullptr, "no diff view");
        Frames frames;
        for (auto _ : state) {
            view->forceActiveFocus();
            view->rowPressed(0, Qt::LeftButton, 0);
            open.frame();
            for (int press = 0; press < 200; ++press)
                frames.time([&] {
                    QTest::keyClick(&open.window(), Qt::Key_PageDown);
                    open.frame();
                });
            require(view->currentRow() > 2000, "Page Down did not move through the diff");
            state.counters["rows_paged"] = view->currentRow();
            state.counters["lines"] = static_cast<double>(working.diff()->document().lines().size());
        }
        frames.report(state);
    });
}

void statusListScroll(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        constexpr int files = 20000;
        auto repository = std::make_unique<Tests::TestRepository>();
        repository->commitFile(QStringLiteral("keep.txt"), "k\n", QStringLiteral("Start"));
        for (int file = 0; file < files; ++file)
            repository->write(QStringLiteral("n%1.txt").arg(file, 5, 10, QLatin1Char('0')), "x\n");
        OpenWindow open(repository->root());
        require(open.lists().unstagedFiles()->count() == files, "the list does not show every file");
        QQuickItem* list = open.rig.item(QStringLiteral("UnstagedList"));
        require(list != nullptr, "no unstaged list");
        Frames frames;
        for (auto _ : state) {
            list->setProperty("contentY", 0);
            open.frame();
            while (!list->property("atYEnd").toBool())
                frames.time([&] {
                    list->setProperty("contentY", list->property("contentY").toDouble() + list->height());
                    open.frame();
                });
        }
        frames.report(state);
    });
}

void branchPickerTyping(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        Tests::TestRepository repository;
        repository.git(
            { QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
        const QString head = repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("First"));
        QByteArray updates;
        for (int index = 0; index < 5000; ++index)
            updates += "create refs/heads/feature/topic-" + QByteArray::number(index).rightJustified(5, '0') + ' '
                + head.toUtf8() + '\n';
        repository.git({ QStringLiteral("update-ref"), QStringLiteral("--stdin") }, updates);
        OpenWindow open(repository.root());
        ViewModels::BranchesViewModel& branches = *open.rig.shell().branches();
        require(static_cast<bool>(open.rig.click(QStringLiteral("BranchButton"))), "no branch button");
        QQuickItem* search = open.rig.item(QStringLiteral("BranchSearchEditor"));
        require(
            Tests::runUntil([&] { return branches.isPickerOpen() && search != nullptr && search->hasActiveFocus(); }),
            "the picker did not open with its search box focused");
        require(
            Tests::runUntil([&] { return branches.rows()->local().size() >= 4999; }), "the picker lists no branches");
        open.frame();
        const QString typed = QStringLiteral("topic-0123");
        Frames frames;
        for (auto _ : state) {
            for (const QChar key : typed)
                frames.time([&] {
                    QTest::keyClick(&open.window(), key.toLatin1());
                    open.frame();
                });
            for (qsizetype erased = 0; erased < typed.size(); ++erased)
                frames.time([&] {
                    QTest::keyClick(&open.window(), Qt::Key_Backspace);
                    open.frame();
                });
            require(search->property("text").toString().isEmpty(), "the search box kept text");
        }
        frames.report(state);
    });
}

void editBurst(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        constexpr int tracked = 10000;
        constexpr int edited = 64;
        QTemporaryDir folder;
        const QString root = folder.filePath(QStringLiteral("large"));
        Tests::makeLargeRepositoryAt(root, tracked, 0);
        const QStringList paths
            = QString::fromUtf8(Tests::TestRepository::runGit(root, { QStringLiteral("ls-files") }).standardOutput)
                  .split(u'\n', Qt::SkipEmptyParts);
        require(paths.size() == tracked, "the repository does not hold its files");
        OpenWindow open(root);
        Application::Repository& repository = *open.rig.shell().repository();
        ViewModels::StatusList& unstaged = *open.lists().unstagedFiles();
        int refreshes = 0;
        QObject::connect(&repository, &Application::Repository::snapshotApplied, [&refreshes] { ++refreshes; });
        // The edited files' contents as committed, to put back every other round.
        QList<QString> files;
        QList<QByteArray> committed;
        for (int edit = 0; edit < edited; ++edit) {
            files.append(root + u'/' + paths.at(edit * (tracked / edited)));
            QFile file(files.back());
            require(file.open(QIODevice::ReadOnly), "a file could not be read");
            committed.append(file.readAll());
        }
        std::vector<double> wall;
        std::vector<double> cpu;
        std::vector<double> applied;
        std::vector<double> raw;
        int round = 0;
        for (auto _ : state) {
            // Odd rounds edit the 64 files, even rounds put their committed contents back: the list shows all 64
            // or none, once the refresh's read has seen every edit.
            ++round;
            const bool editing = round % 2 == 1;
            const int shown = editing ? edited : 0;
            const int before = refreshes;
            const auto start = Clock::now();
            const double startCpu = threadMilliseconds();
            // The edits are the user's editor's, on a thread of their own: the UI thread's time is the window's.
            bool written = true;
            std::thread editor([&] {
                for (int edit = 0; edit < edited; ++edit) {
                    QFile file(files.at(edit));
                    written = written && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
                        && file.write(editing ? committed.at(edit) + "edited\n" : committed.at(edit)) > 0;
                }
            });
            editor.join();
            require(written, "a file could not be written");
            require(
                waitFor([&] { return refreshes > before && unstaged.count() == shown && !repository.isBusy(); },
                    &repository, &Application::Repository::snapshotApplied, &Application::Repository::isBusyChanged),
                "the edits were not shown");
            Bench::awaitFrame(open.window());
            cpu.push_back(threadMilliseconds() - startCpu);
            wall.push_back(millisecondsSince(start));
            // The raw read of the same repository, then whatever the burst still brought: every snapshot it caused
            // counts.
            const auto rawStart = Clock::now();
            require(Bench::runRaw("cd '" + QFile::encodeName(root)
                        + "' && git status --porcelain=v2 -z --untracked-files=all >/dev/null")
                    == 0,
                "git status failed");
            raw.push_back(millisecondsSince(rawStart));
            QCoreApplication::processEvents();
            applied.push_back(refreshes - before);
        }
        state.counters["wall_median_ms"] = percentile(wall, 0.5);
        state.counters["ui_cpu_median_ms"] = percentile(cpu, 0.5);
        state.counters["ui_cpu_longest_ms"] = percentile(cpu, 1);
        state.counters["refreshes_median"] = percentile(applied, 0.5);
        state.counters["refreshes_most"] = percentile(applied, 1);
        state.counters["raw_status_median_ms"] = percentile(raw, 0.5);
    });
}

} // namespace

BENCHMARK(diffPageDown)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(statusListScroll)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(branchPickerTyping)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(editBurst)->Unit(benchmark::kMillisecond)->Iterations(21);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

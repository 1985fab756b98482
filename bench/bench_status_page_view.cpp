// The file status page's view in a window of its own (offscreen, in software, as the desktop tests run it) over the
// head-less shell's view models, on a repository with 10,000 and 20,000 untracked files:
// - from the shown snapshot to the page's first frame, with the list rows it made (about one screenful);
// - from Ctrl+A in the unstaged list to the stage button reading "Stage N files" (it should grow linearly);
// - one batch of 64 edits landing in the shown list on the UI thread while the list shows rows in its middle.
// Reported: wall time per iteration, cpu_ms, the rows and the delegates made.
#include "BenchProcess.h"
#include "BenchRepositories.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <memory>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::require;

namespace {

struct OpenShell {
    explicit OpenShell(int files)
        : repository(Bench::untrackedRepository(files))
    {
        shell.open(repository->root());
        require(shell.current.fileStatus->unstagedFiles()->count() == files, "the lists do not show every file");
    }
    QVariantMap page() const
    {
        return { { QStringLiteral("page"), QVariant::fromValue(shell.shell->fileStatusPage()) } };
    }

    std::unique_ptr<Tests::TestRepository> repository;
    Tests::HeadlessShell shell;
};

void snapshotToFirstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        const int files = static_cast<int>(state.range(0));
        OpenShell open(files);
        int made = 0;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The view is made, laid out and drawn once, as the window shows a page for a snapshot.
            Tests::ViewRig rig(QStringLiteral("FileStatusView"), open.page(), QSize(1100, 700));
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu.pause();
            made = Bench::madeRows(*rig.item(QStringLiteral("UnstagedList")));
            require(made > 0 && made < 200, "the list made no rows, or far more than it shows");
            cpu.resume();
        }
        state.counters["rows"] = files;
        state.counters["delegates"] = made;
    });
}

void ctrlAToStageText(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        const int files = static_cast<int>(state.range(0));
        OpenShell open(files);
        Tests::ViewRig rig(QStringLiteral("FileStatusView"), open.page(), QSize(1100, 700));
        QQuickItem& list = *rig.item(QStringLiteral("UnstagedList"));
        list.forceActiveFocus();
        QQuickItem& button = *rig.item(QStringLiteral("StageButton"));
        const QString expected = QStringLiteral("Stage %1 files").arg(files);
        ViewModels::FileStatusViewModel& lists = *open.shell.current.fileStatus;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(&rig.window(), Qt::Key_A, Qt::ControlModifier);
            require(Tests::runUntil([&] { return button.property("text").toString() == expected; }),
                "the stage button does not count the rows");
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            cpu.pause();
            lists.unstagedSelection()->clear();
            lists.selection()->clear();
            rig.settle();
            cpu.resume();
        }
        state.counters["rows"] = files;
    });
}

void liveBatchOf64Edits(benchmark::State& state)
{
    Bench::skipOnFailure(state, [](benchmark::State& state) {
        const int files = static_cast<int>(state.range(0));
        OpenShell open(files);
        Tests::ViewRig rig(QStringLiteral("FileStatusView"), open.page(), QSize(1100, 700));
        QQuickItem& list = *rig.item(QStringLiteral("UnstagedList"));
        QMetaObject::invokeMethod(&list, "positionViewAtIndex", Q_ARG(int, files / 2), Q_ARG(int, 1));
        rig.settle();
        Application::StatusFiles& shown = open.shell.repository().status().unstaged();
        // 64 edits spread over the list, above and below the rows in view: each file's row turns into a modified
        // one and back.
        QList<Domain::StatusDelta::Edit> forth;
        QList<Domain::StatusDelta::Edit> back;
        for (int edit = 0; edit < 64; ++edit) {
            const int index = edit * (files / 64);
            Domain::FileStatus changed = shown.at(index);
            forth.append({ .index = index, .file = Domain::FileStatus { changed.path, u'.', u'M' }, .replace = true });
            back.append({ .index = index, .file = changed, .replace = true });
        }
        bool flip = false;
        Bench::CpuTime cpu(state);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            shown.applyBatch(flip ? back : forth);
            QCoreApplication::processEvents();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            flip = !flip;
        }
        state.counters["rows"] = files;
    });
}

} // namespace

BENCHMARK(snapshotToFirstFrame)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ctrlAToStageText)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(liveBatchOf64Edits)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}

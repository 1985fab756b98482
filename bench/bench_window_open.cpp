// Opening the last repository in the main window against raw git, on a repository of 100,000 committed files (10,000
// too for the whole process; clean, made once per process in a temporary folder) remembered as the last one:
// - windowOpen: the whole shell composed over a data folder of its own as the application composes it (untimed),
//   then timed from the window's show() to the status bar showing the repository's status line (the repository
//   shown and no longer busy, the status item's text changed), next to `git status --porcelain=v2 -z
//   --untracked-files=all` and `git for-each-ref` run one after the other. Each open has a freshly composed shell,
//   made and taken down outside the timing. Reported besides the pair: the median time from the show to the window's
//   first frame, the median time from the show to the session's taking up the remembered folder (what the shell's
//   start costs before the open), the longest turn of the UI thread's event loop after the first frame of any open,
//   and the longest draw of one frame (synchronisation to swap) of any open. The process learns git's facts
//   (version, index format) at its first open and keeps them, as the application keeps them between sessions; so
//   every open but the first stands for a later session's first open.
// - wholeProcess: one whole process from its start to the restored repository's status shown (`bench_window_start
//   --open`, over a data folder that names the repository and keeps the facts an earlier, untimed session learnt),
//   against the empty window's first frame in a process of its own (`bench_window_start` over an empty data folder)
//   followed by the same raw status and refs.
// - firstFrame: one whole process from its start to the main window's first frame over an empty data folder
//   (`bench_window_start`), against the first frame of a Qt Quick window of one rectangle in a process of its own
//   (`bench_window_start --plain`): the floor of any Qt Quick program here. Reported besides the pair: the median
//   of what the window's first frame costs beyond the plain one ("over_plain_ms").
// The two sides of each pair are timed back to back in alternating order; raw git runs in a session of its own, as
// Orvo starts git. Reported: the medians of wall and CPU time of both sides and of their ratios.
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;

namespace {

constexpr int trackedFiles = 100000;

// The repository of that many committed files, made on first use.
QString repository(int files = trackedFiles)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    auto found = made.find(files);
    if (found == made.end()) {
        const QString root = folder.filePath(QStringLiteral("large-%1").arg(files));
        Tests::makeLargeRepositoryAt(root, files, 0);
        found = made.emplace(files, root).first;
    }
    return found->second;
}

const QByteArray rawStatusAndRefs
    = "git status --porcelain=v2 -z --untracked-files=all >/dev/null && git for-each-ref >/dev/null";

void runRaw(const QByteArray& commandLine)
{
    if (Bench::runRaw(commandLine) != 0)
        throw std::runtime_error("failed: " + commandLine.toStdString());
}

void rawOpen(const QString& root)
{
    runRaw("cd '" + QFile::encodeName(root) + "' && " + rawStatusAndRefs);
}

// Runs the event loop until the condition holds, looking every millisecond (finer than the tests' wait, so that the
// look adds next to nothing to the time); false after a minute.
bool waitUntil(const std::function<bool()>& done)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    look.setInterval(1);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    look.start();
    limit.start(60000);
    loop.exec();
    return done();
}

// One composed shell waiting to be shown, with the repository remembered as the last one.
struct Opening {
    explicit Opening(const QString& root)
    {
        rig.remember(root);
        status = rig.item(QStringLiteral("StatusText"));
        if (!status)
            throw std::runtime_error("the window has no status text");
        before = status->property("text").toString();
    }

    // Shows the window and runs the event loop until the status bar shows the repository's status line; returns the
    // time from the show to the window's first frame, from which on the meter runs.
    double open(Bench::UiTurnMeter& afterFirstFrame)
    {
        const Bench::Clock::time_point shownAt = Bench::Clock::now();
        std::optional<Bench::Clock::time_point> firstFrame;
        const QMetaObject::Connection drawn
            = QObject::connect(&rig.window().window(), &QQuickWindow::frameSwapped, [&] {
                  if (firstFrame)
                      return;
                  firstFrame = Bench::Clock::now();
                  afterFirstFrame.start();
              });
        // Every frame's draw: from the scene's synchronisation to the swap.
        Bench::Clock::time_point drawStart;
        const QMetaObject::Connection synchronizing = QObject::connect(&rig.window().window(),
            &QQuickWindow::beforeSynchronizing, [&drawStart] { drawStart = Bench::Clock::now(); });
        const QMetaObject::Connection swapped
            = QObject::connect(&rig.window().window(), &QQuickWindow::frameSwapped, [this, &drawStart] {
                  longestDraw = std::max(longestDraw, Bench::seconds(Bench::Clock::now() - drawStart));
              });
        rig.composition->show();
        const bool shown = waitUntil([this, shownAt] {
            if (!openBegan && rig.composition->shell().workbench().session().path())
                openBegan = Bench::seconds(Bench::Clock::now() - shownAt);
            const Application::Repository* repository = rig.shell().repository();
            return repository && repository->hasRepository() && !repository->isBusy()
                && status->property("text").toString() != before;
        });
        QObject::disconnect(drawn);
        QObject::disconnect(synchronizing);
        QObject::disconnect(swapped);
        if (!shown)
            throw std::runtime_error("the repository's status line was not shown within a minute");
        if (!firstFrame)
            throw std::runtime_error("the window drew no frame before the status line");
        afterFirstFrame.stop();
        return Bench::seconds(*firstFrame - shownAt);
    }

    Tests::ShellWindowRig rig;
    QQuickItem* status = nullptr;
    QString before;
    // From the show to the session's taking up the remembered folder (the shell's start before it), in seconds.
    std::optional<double> openBegan;
    // The longest draw of a frame during the open, in seconds.
    double longestDraw = 0;
};

void windowOpenIn(benchmark::State& state)
{
    const QString root = repository();
    rawOpen(root);

    std::unique_ptr<Opening> opening;
    bool used = true;
    Bench::UiTurnMeter afterFirstFrame;
    std::vector<double> firstFrames;
    double longestDraw = 0;
    std::vector<double> openBegins;
    Bench::Pairs pairs;
    for (auto _ : state) {
        pairs.time(
            state,
            [&] {
                if (used) {
                    opening.reset();
                    opening = std::make_unique<Opening>(root);
                    used = false;
                }
            },
            [&] {
                used = true;
                firstFrames.push_back(opening->open(afterFirstFrame));
                longestDraw = std::max(longestDraw, opening->longestDraw);
                openBegins.push_back(opening->openBegan.value_or(0));
            },
            [&] { rawOpen(root); });
    }
    opening.reset();
    pairs.report(state, "window_ms", "raw_ms");
    state.counters["longest_frame_draw_ms"] = longestDraw * 1000;
    state.counters["open_begins_ms"] = Bench::median(openBegins) * 1000;
    state.counters["first_frame_ms"] = Bench::median(firstFrames) * 1000;
    state.counters["ui_longest_turn_after_first_frame_ms"] = afterFirstFrame.longest();
}

void windowOpen(benchmark::State& state)
{
    Bench::skipOnFailure(state, windowOpenIn);
}

QByteArray startDriver()
{
    return QFile::encodeName(QCoreApplication::applicationDirPath() + "/bench_window_start");
}

void wholeProcessIn(benchmark::State& state)
{
    const QString root = repository(static_cast<int>(state.range(0)));
    const QByteArray start = startDriver();
    QTemporaryDir data;
    QDir().mkpath(data.filePath(QStringLiteral("Orvo")));
    QFile settings(data.filePath(QStringLiteral("Orvo/settings.json")));
    if (!settings.open(QIODevice::WriteOnly))
        throw std::runtime_error("settings.json could not be written");
    settings.write(R"({"LastRepository": ")" + root.toUtf8() + R"("})");
    settings.close();
    const QByteArray ours = "'" + start + "' --open '" + QFile::encodeName(data.path()) + "' >/dev/null";
    const QByteArray theirs
        = "'" + start + "' >/dev/null && cd '" + QFile::encodeName(root) + "' && " + rawStatusAndRefs;
    // The session before, untimed: it learns the facts this folder keeps.
    runRaw(ours);
    Bench::Pairs pairs;
    for (auto _ : state)
        pairs.time(
            state, [] {}, [&] { runRaw(ours); }, [&] { runRaw(theirs); });
    pairs.report(state, "process_ms", "empty_window_and_raw_ms");
    state.counters["files"] = static_cast<double>(state.range(0));
}

void wholeProcess(benchmark::State& state)
{
    Bench::skipOnFailure(state, wholeProcessIn);
}

void firstFrameIn(benchmark::State& state)
{
    const QByteArray start = startDriver();
    const QByteArray ours = "'" + start + "' >/dev/null";
    const QByteArray theirs = "'" + start + "' --plain >/dev/null";
    // One untimed run of each: what the first run of a program pays once (its pages read from disk) is not a start's.
    runRaw(ours);
    runRaw(theirs);
    Bench::Pairs pairs;
    std::vector<double> over;
    for (auto _ : state) {
        pairs.time(
            state, [] {}, [&] { runRaw(ours); }, [&] { runRaw(theirs); });
        over.push_back(pairs.lastOurs() - pairs.lastTheirs());
    }
    pairs.report(state, "process_ms", "plain_window_ms");
    state.counters["over_plain_ms"] = Bench::median(over) * 1000;
}

void firstFrame(benchmark::State& state)
{
    Bench::skipOnFailure(state, firstFrameIn);
}

} // namespace

BENCHMARK(firstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(windowOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(wholeProcess)->Arg(10000)->Arg(trackedFiles)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    return Orvo::Bench::runWindowBenchmarks(argc, argv);
}

// Opening the last repository in the main window against raw git: a repository of 100,000 committed files (clean,
// made once per process in a temporary folder) remembered as the last one, the whole shell composed over a data
// folder of its own as the application composes it, timed from the window's show to the status bar showing the
// repository's status line (the repository shown and no longer busy, the status item's text changed), next to
// `git status --porcelain=v2 -z --untracked-files=all` and `git for-each-ref` run one after the other. The two
// sides are timed back to back in alternating order; each open has a freshly composed shell, made and taken down
// outside the timing. Reported: the medians of both sides and of their ratio, and the longest turn of the UI
// thread's event loop during any open.
//
// The process learns git's facts (version, index format) at its first open and keeps them, as the application keeps
// them between sessions; so every open but the first stands for a later session's first open.
#include "BenchSupport.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Support/LargeRepository.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>

#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <memory>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;

namespace {

constexpr int trackedFiles = 100000;

// The repository of the process, made on first use.
const QString& repository()
{
    static QTemporaryDir folder;
    static const QString root = [] {
        const QString made = folder.filePath(QStringLiteral("large"));
        Tests::makeLargeRepositoryAt(made, trackedFiles, 0);
        return made;
    }();
    return root;
}

void rawOpen(const Infrastructure::GitProcessRunner& runner, const QString& root)
{
    Infrastructure::GitRunOptions options;
    options.truncateAt = std::nullopt;
    runner.run(root,
        { QStringLiteral("status"), QStringLiteral("--porcelain=v2"), QStringLiteral("-z"),
            QStringLiteral("--untracked-files=all") },
        {}, options);
    runner.run(root, { QStringLiteral("for-each-ref") }, {}, options);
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

    // Shows the window and runs the event loop until the status bar shows the repository's status line.
    void open()
    {
        rig.composition->show();
        const bool shown = waitUntil([this] {
            const Application::Repository* repository = rig.shell().repository();
            return repository && repository->hasRepository() && !repository->isBusy()
                && status->property("text").toString() != before;
        });
        if (!shown)
            throw std::runtime_error("the repository's status line was not shown within a minute");
    }

    Tests::ShellWindowRig rig;
    QQuickItem* status = nullptr;
    QString before;
};

void windowOpen(benchmark::State& state)
{
    const QString& root = repository();
    const Infrastructure::GitProcessRunner runner(
        std::make_shared<Infrastructure::GitExecutable>(QStringLiteral("git")));
    rawOpen(runner, root);

    std::unique_ptr<Opening> opening;
    bool used = true;
    Bench::UiTurnMeter meter;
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
                meter.start();
                opening->open();
                meter.stop();
            },
            [&] { rawOpen(runner, root); });
    }
    opening.reset();
    pairs.report(state, "window_ms", "raw_ms");
    state.counters["ui_longest_turn_ms"] = meter.longest();
}

} // namespace

BENCHMARK(windowOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The views render in software on the offscreen platform, as the desktop tests run them.
int main(int argc, char** argv)
{
    Tests::installTestEnvironment();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

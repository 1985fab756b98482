/*
 * Once the window has opened, a coroutine pauses, checks the credentials if asked to, writes one
 * outcome line and requests the shutdown. schedule only connects to the window's signal; the
 * signal sets a zero timer, and the timer starts runAsync. The window is held by QPointer because
 * it can go while the coroutine is suspended: the line is then still written, but the shutdown is
 * not called.
 */
#include "Desktop/Diagnostics/UiSmokeRun.h"

#include "Application/Coordination/AsyncDelay.h"
#include "Application/Threading/ThreadPoolTask.h"
#include "Desktop/Diagnostics/Probe/ProbeOutput.h"
#include "Desktop/Diagnostics/Probes/AuthProbe.h"
#include "Desktop/Views/MainWindow.h"
#include "Infrastructure/Accounts/Credentials/AskPassProgram.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <chrono>

namespace Orvo::Desktop::UiSmokeRun {

namespace {

using namespace std::chrono_literals;

constexpr auto startDelay = 500ms;
constexpr auto credentialLimit = 30s;

// Blocks its thread until git has answered for both accounts, and reports a failure only by
// throwing.
void checkCredentials(const Domain::CancellationToken& token)
{
    AuthProbe::runCredentials(Infrastructure::AskPassProgram::current(), token);
}

// The parameters are taken by value: the coroutine goes on after its caller has returned, when
// references to the caller's variables would dangle.
QCoro::Task<> runAsync(QPointer<MainWindow> window, Shutdown shutdown, bool withAuth)
{
    QCoro::Task<> waiting = Application::delayAsync(startDelay, {});
    co_await std::move(waiting);
    if (withAuth) {
        const Domain::CancellationSource limit;
        limit.cancelAfter(credentialLimit);
        bool passed = true;
        try {
            // The check runs on a pool thread so that the UI thread goes on serving the window
            // meanwhile.
            auto check = [token = limit.token()] { checkCredentials(token); };
            QCoro::Task<> checking = Application::onThreadPool<void>(std::move(check));
            co_await std::move(checking);
        } catch (...) {
            // The reason is dropped here: an expired limit and a wrong answer both lead to the
            // same line and exit code 1.
            passed = false;
        }
        if (!passed) {
            ProbeOutput::writeLine(QStringLiteral("ORVO_UI_AUTH_FAILED"));
            if (window)
                shutdown(1);
            co_return;
        }
    }
    ProbeOutput::writeLine(QStringLiteral("ORVO_UI_SMOKE_OK"));
    if (window)
        shutdown(0);
}

} // namespace

void schedule(MainWindow& window, Shutdown shutdown, bool withAuth)
{
    QPointer<MainWindow> shown(&window);
    QObject::connect(
        &window, &MainWindow::opened, &window,
        [shown, shutdown = std::move(shutdown), withAuth] {
            // Behind the input, layout and drawing already waiting: a zero timer fires only once the queue is empty.
            QTimer::singleShot(0, shown.data(), [shown, shutdown, withAuth] {
                // Nobody awaits the task. Dropping it does not stop the coroutine, which runs on
                // to its end from the event loop.
                auto run = runAsync(shown, shutdown, withAuth);
                Q_UNUSED(run);
            });
        },
        Qt::SingleShotConnection);
}

} // namespace Orvo::Desktop::UiSmokeRun

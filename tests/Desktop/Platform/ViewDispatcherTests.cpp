// The dispatchers, awaited from a worker thread with an event loop of its own while the test's thread runs the
// application's event loop: where the action runs, when, and where the awaiter goes on.

#include "Application/Threading/ImmediateViewDispatcher.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Domain/Errors/OrvoException.h"
#include "Support/TaskOutcomes.h"
#include "Support/TaskWaiting.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>

using namespace Qt::StringLiterals;
using Orvo::Application::IViewDispatcher;
using Orvo::Tests::failureText;

namespace {

struct Dispatched {
    // Where the action ran, and whether it had run when invokeAsync returned.
    std::atomic<QThread*> ranOn = nullptr;
    bool ranAtOnce = false;
    std::exception_ptr failure;
    QThread* resumedOn = nullptr;
};

QCoro::Task<> dispatch(IViewDispatcher& dispatcher, std::function<void()> action, Dispatched& outcome, QEventLoop& done)
{
    try {
        QCoro::Task<> running = dispatcher.invokeAsync(std::move(action));
        outcome.ranAtOnce = outcome.ranOn != nullptr;
        co_await std::move(running);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.resumedOn = QThread::currentThread();
    QMetaObject::invokeMethod(&done, &QEventLoop::quit, Qt::QueuedConnection);
}

// Awaits the dispatcher on the worker thread, running this thread's event loop meanwhile, and ends the worker once the
// awaiter went on, before anything the awaiter uses goes away.
void dispatchFrom(QThread& worker, IViewDispatcher& dispatcher, bool throws, Dispatched& outcome)
{
    QEventLoop done;
    std::optional<QCoro::Task<>> running;
    QObject onWorker;
    onWorker.moveToThread(&worker);
    const auto action = [&outcome, throws] {
        outcome.ranOn = QThread::currentThread();
        if (throws)
            throw Orvo::Domain::InvalidOperationException(u"The view is gone."_s);
    };
    QMetaObject::invokeMethod(
        &onWorker, [&] { running.emplace(dispatch(dispatcher, action, outcome, done)); }, Qt::QueuedConnection);
    done.exec();
    worker.quit();
    worker.wait();
}

struct DispatcherCase {
    const char* name;
    std::function<std::unique_ptr<IViewDispatcher>()> make;
    // The action runs on the application's thread; otherwise at once on the caller's.
    bool posts;
    bool throws;
};

void PrintTo(const DispatcherCase& c, std::ostream* out)
{
    *out << c.name;
}

class ViewDispatcherTest : public ::testing::TestWithParam<DispatcherCase> { };

TEST_P(ViewDispatcherTest, RunsTheActionOnItsThreadAndResumesTheAwaiterOnItsOwn)
{
    QThread worker;
    worker.start();
    const std::unique_ptr<IViewDispatcher> dispatcher = GetParam().make();

    Dispatched outcome;
    dispatchFrom(worker, *dispatcher, GetParam().throws, outcome);

    EXPECT_EQ(outcome.ranOn.load(), GetParam().posts ? QCoreApplication::instance()->thread() : &worker);
    EXPECT_TRUE(GetParam().posts || outcome.ranAtOnce);
    EXPECT_EQ(outcome.resumedOn, &worker);
    EXPECT_EQ(failureText(outcome.failure),
        GetParam().throws ? failureText([] { throw Orvo::Domain::InvalidOperationException(u"The view is gone."_s); })
                          : "none");
}

// A thread that runs no event loop (as a pool thread passing on progress) could not resume an awaiter: the task it gets
// has already ended, and the action runs on the application's thread in a later turn.
TEST(DesktopViewDispatcherTest, AnActionHandedOverFromAThreadWithoutAnEventLoopRunsLaterOnTheApplicationsThread)
{
    Orvo::Desktop::ViewDispatcher dispatcher;
    std::atomic<QThread*> ranOn = nullptr;
    bool endedAtOnce = false;
    QThread* reporterThread = nullptr;

    // A plain thread: a pool task waited for from here may run on this very thread.
    std::thread reporter([&] {
        reporterThread = QThread::currentThread();
        const QCoro::Task<> task = dispatcher.invokeAsync([&] { ranOn = QThread::currentThread(); });
        endedAtOnce = task.isReady();
    });
    reporter.join();
    EXPECT_TRUE(endedAtOnce);
    EXPECT_EQ(ranOn.load(), nullptr) << "it runs in a later turn of the application's event loop";
    QEventLoop settle;
    QMetaObject::invokeMethod(&settle, &QEventLoop::quit, Qt::QueuedConnection);
    settle.exec();

    EXPECT_EQ(ranOn.load(), QCoreApplication::instance()->thread());
    EXPECT_NE(reporterThread, QCoreApplication::instance()->thread());
}

// The action waits behind the work already posted to the UI thread at the normal priority (the views' own steps,
// queued signals), though it was posted first.
TEST(DesktopViewDispatcherTest, AnActionRunsAfterTheWorkPostedAtTheNormalPriority)
{
    Orvo::Desktop::ViewDispatcher dispatcher;
    QStringList order;
    QCoro::Task<> dispatched = dispatcher.invokeAsync([&order] { order.append(u"action"_s); });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&order] { order.append(u"view step"_s); }, Qt::QueuedConnection);

    const Orvo::Tests::Settled<void> settled = Orvo::Tests::awaitOnThisThread(std::move(dispatched));

    EXPECT_EQ(failureText(settled.failure), "none");
    EXPECT_EQ(order, (QStringList { u"view step"_s, u"action"_s }));
}

// A dispatcher that goes before its action ran takes the action along: it never runs and its task ends cancelled.
TEST(DesktopViewDispatcherTest, AnActionLeftBehindByItsDispatcherNeverRuns)
{
    auto dispatcher = std::make_unique<Orvo::Desktop::ViewDispatcher>();
    bool ran = false;
    QCoro::Task<> dispatched = dispatcher->invokeAsync([&ran] { ran = true; });
    dispatcher.reset();

    const Orvo::Tests::Settled<void> settled = Orvo::Tests::awaitOnThisThread(std::move(dispatched));

    EXPECT_FALSE(ran);
    EXPECT_EQ(failureText(settled.failure), failureText([] { throw Orvo::Domain::OperationCanceledException(); }));
}

std::unique_ptr<IViewDispatcher> desktop()
{
    return std::make_unique<Orvo::Desktop::ViewDispatcher>();
}

std::unique_ptr<IViewDispatcher> immediate()
{
    return std::make_unique<Orvo::Application::ImmediateViewDispatcher>();
}

INSTANTIATE_TEST_SUITE_P(Dispatchers, ViewDispatcherTest,
    ::testing::Values(DispatcherCase { "Desktop", desktop, true, false },
        DispatcherCase { "DesktopActionThrows", desktop, true, true },
        DispatcherCase { "Immediate", immediate, false, false },
        DispatcherCase { "ImmediateActionThrows", immediate, false, true }),
    [](const ::testing::TestParamInfo<DispatcherCase>& info) { return std::string(info.param.name); });

} // namespace

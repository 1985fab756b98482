#include "Desktop/Platform/ViewDispatcher.h"

#include "Domain/Errors/OrvoException.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <exception>
#include <memory>

namespace Orvo::Desktop {

namespace {

// Posts the action to the application object; the future finishes once it ran, carrying what it threw, and is
// cancelled when the action never runs.
QFuture<void> post(std::function<void()> action)
{
    const auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> ran = promise->future();
    promise->start();
    QObject* const application = QCoreApplication::instance();
    const auto run = [promise, action = std::move(action)] {
        try {
            action();
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    if (!application || !QMetaObject::invokeMethod(application, run, Qt::QueuedConnection)) {
        promise->future().cancel();
        promise->finish();
    }
    return ran;
}

QCoro::Task<> awaitRun(QFuture<void> ran)
{
    co_await qCoro(ran).waitForFinished();
    if (ran.isCanceled())
        throw Domain::OperationCanceledException();
}

QCoro::Task<> handedOver()
{
    co_return;
}

} // namespace

QCoro::Task<> ViewDispatcher::invokeAsync(std::function<void()> action)
{
    QFuture<void> ran = post(std::move(action));
    // A thread that runs no event loop (a pool thread passing on git's progress) could never be resumed by the
    // action's end: the action is posted, and the caller goes on at once.
    QThread* const here = QThread::currentThread();
    const QCoreApplication* const application = QCoreApplication::instance();
    if (application && here != application->thread() && here->loopLevel() == 0)
        return handedOver();
    return awaitRun(std::move(ran));
}

} // namespace Orvo::Desktop

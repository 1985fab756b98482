#include "Desktop/Platform/ViewDispatcher.h"

#include "Domain/Errors/OrvoException.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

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

} // namespace

QCoro::Task<> ViewDispatcher::invokeAsync(std::function<void()> action)
{
    return awaitRun(post(std::move(action)));
}

} // namespace Orvo::Desktop

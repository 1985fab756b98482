#include "Desktop/Platform/ViewDispatcher.h"

#include "Domain/Errors/OrvoException.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QEvent>
#include <QFuture>
#include <QPromise>
#include <QThread>

#include <exception>
#include <memory>

namespace Orvo::Desktop {

namespace {

// One action on its way to the UI thread. Deleted without being delivered (its receiver or the application went
// first), it takes the action along, and the action's promise ends cancelled.
class ActionEvent final : public QEvent {
public:
    static QEvent::Type kind()
    {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

    explicit ActionEvent(std::function<void()> run)
        : QEvent(kind())
        , run_(std::move(run))
    {
    }

    void run()
    {
        const std::function<void()> run = std::move(run_);
        run();
    }

private:
    std::function<void()> run_;
};

class ActionReceiver final : public QObject {
protected:
    bool event(QEvent* event) override
    {
        if (event->type() != ActionEvent::kind())
            return QObject::event(event);
        static_cast<ActionEvent*>(event)->run();
        return true;
    }
};

// Posts the action to the receiver on the application's thread; the future finishes once it ran, carrying what it
// threw, and is cancelled when the action never runs.
QFuture<void> post(QObject* receiver, std::function<void()> action)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> ran = promise->future();
    promise->start();
    if (!QCoreApplication::instance()) {
        promise->future().cancel();
        promise->finish();
        return ran;
    }
    auto run = [promise, action = std::move(action)] {
        try {
            action();
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    // The promise now lives in the event only: an event never delivered cancels it as it goes.
    promise.reset();
    QCoreApplication::postEvent(receiver, new ActionEvent(std::move(run)), Qt::LowEventPriority);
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

ViewDispatcher::ViewDispatcher()
    : receiver_(new ActionReceiver)
{
    if (const QCoreApplication* const application = QCoreApplication::instance())
        receiver_->moveToThread(application->thread());
}

ViewDispatcher::~ViewDispatcher()
{
    if (receiver_->thread() == QThread::currentThread())
        delete receiver_;
    else
        receiver_->deleteLater();
}

QCoro::Task<> ViewDispatcher::invokeAsync(std::function<void()> action)
{
    QFuture<void> ran = post(receiver_, std::move(action));
    // A thread that runs no event loop (a pool thread passing on git's progress) could never be resumed by the
    // action's end: the action is posted, and the caller goes on at once.
    QThread* const here = QThread::currentThread();
    const QCoreApplication* const application = QCoreApplication::instance();
    if (application && here != application->thread() && here->loopLevel() == 0)
        return handedOver();
    return awaitRun(std::move(ran));
}

} // namespace Orvo::Desktop

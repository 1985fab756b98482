#include "Application/Coordination/OperationCoordinator.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace Orvo::Application {

namespace {

// A plain function, so the closure is not made inside a co_await expression.
QFuture<void> cancelOnThreadPool(std::shared_ptr<Domain::CancellationSource> source)
{
    return QtConcurrent::run([source = std::move(source)] { source->cancel(); });
}

} // namespace

OperationCoordinator::OperationCoordinator()
    : lifetime_(std::make_shared<Domain::CancellationSource>())
    , throttle_(std::make_shared<AsyncSemaphore>(readPlaces))
{
}

QCoro::Task<> OperationCoordinator::disposeAsync()
{
    QFuture<void> canceled = cancelOnThreadPool(lifetime_);
    co_await canceled;
}

} // namespace Orvo::Application

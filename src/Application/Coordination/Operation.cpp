/*
 * Runs one piece of work at a time, with a busy flag that rejects overlapping runs and a fresh
 * token for each accepted one.
 */
#include "Application/Coordination/Operation.h"

#include <QPointer>

#include <exception>

namespace Orvo::Application {

Operation::Operation(QObject* parent)
    : QObject(parent)
{
}

QCoro::Task<> Operation::runAsync(Work work)
{
    if (busy_)
        co_return;
    LatestRequest::Scope scope = latest_.begin();
    // Set before the busy signal, so a handler that calls runs() compares against the new token.
    currentToken_ = scope.token();
    setBusy(true);
    const QPointer<Operation> self(this);
    std::exception_ptr failure;
    try {
        QCoro::Task<> running = work(scope.token());
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // The operation may have gone while the work ran; the scope keeps its own state.
    if (self && scope.isLatest())
        setBusy(false);
    scope.dispose();
    if (failure)
        std::rethrow_exception(failure);
}

// The busy check matters because the last token is kept after its run ends.
bool Operation::runs(const Domain::CancellationToken& token) const
{
    return busy_ && token == currentToken_ && !token.isCancellationRequested();
}

void Operation::cancel()
{
    latest_.interrupt();
}

void Operation::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit isBusyChanged();
}

} // namespace Orvo::Application

/*
 * Counts the unfinished runs of an asynchronous action and derives from that count whether the
 * command can run and when its signals fire. Both ways of executing share one path: check, count
 * up, await the action, count down, then report a failure.
 */
#include "ViewModels/Commands/AsyncCommand.h"

#include "ViewModels/Commands/UnhandledFailures.h"

#include <QPointer>

#include <exception>
#include <utility>

namespace Orvo::ViewModels {

namespace {

AsyncCommand::Run runWithoutParameter(std::function<QCoro::Task<>()> run)
{
    return [run = std::move(run)](const QVariant&) { return run(); };
}

AsyncCommand::Guard asyncGuardWithoutParameter(std::function<bool()> guard)
{
    // An empty guard must stay empty: wrapped in a lambda it would test as set, and calling it
    // would throw std::bad_function_call.
    if (!guard)
        return {};
    return [guard = std::move(guard)](const QVariant&) { return guard(); };
}

} // namespace

AsyncCommand::AsyncCommand(Run run, Guard guard, Overlap overlap, QObject* parent)
    : Command(parent)
    , run_(std::move(run))
    , guard_(std::move(guard))
    , overlap_(overlap)
{
}

AsyncCommand::AsyncCommand(
    std::function<QCoro::Task<>()> run, std::function<bool()> guard, Overlap overlap, QObject* parent)
    : AsyncCommand(runWithoutParameter(std::move(run)), asyncGuardWithoutParameter(std::move(guard)), overlap, parent)
{
}

bool AsyncCommand::canExecute(const QVariant& parameter) const
{
    if (runs_ > 0 && overlap_ == Overlap::Refused)
        return false;
    return !guard_ || guard_(parameter);
}

void AsyncCommand::execute(const QVariant& parameter)
{
    // The task is dropped: the coroutine runs on and frees itself when it ends.
    QCoro::Task<> running = executeAsync(parameter);
}

QCoro::Task<> AsyncCommand::executeAsync(QVariant parameter)
{
    if (!canExecute(parameter))
        co_return;
    const QPointer<AsyncCommand> self(this);
    started();
    std::exception_ptr failure;
    try {
        // A copy in this coroutine's frame keeps the action's captures alive if the command is
        // destroyed during the run.
        const Run run = run_;
        QCoro::Task<> running = run(parameter);
        co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    // A destroyed command has no count to restore, but its failure is still reported below.
    if (self)
        ended();
    if (failure)
        UnhandledFailures::report(std::move(failure));
}

void AsyncCommand::started()
{
    ++runs_;
    // With overlap allowed, two runs take the count through 1, 2, 1, 0, and isRunningChanged fires
    // at the first 1 and at 0.
    if (runs_ == 1)
        emit isRunningChanged();
    if (overlap_ == Overlap::Refused)
        notifyCanExecuteChanged();
}

void AsyncCommand::ended()
{
    --runs_;
    if (runs_ == 0)
        emit isRunningChanged();
    if (overlap_ == Overlap::Refused)
        notifyCanExecuteChanged();
}

} // namespace Orvo::ViewModels

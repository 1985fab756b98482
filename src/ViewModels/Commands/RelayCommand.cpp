/*
 * Runs a synchronous action behind an optional guard; callables without a parameter are wrapped to
 * ignore it, so one path serves both kinds.
 */
#include "ViewModels/Commands/RelayCommand.h"

#include "ViewModels/Commands/UnhandledFailures.h"

#include <exception>
#include <utility>

namespace Orvo::ViewModels {

namespace {

RelayCommand::Action withoutParameter(std::function<void()> action)
{
    return [action = std::move(action)](const QVariant&) { action(); };
}

RelayCommand::Guard guardWithoutParameter(std::function<bool()> guard)
{
    // Kept empty so that canExecute still sees that there is no guard.
    if (!guard)
        return {};
    return [guard = std::move(guard)](const QVariant&) { return guard(); };
}

} // namespace

RelayCommand::RelayCommand(Action action, Guard guard, QObject* parent)
    : Command(parent)
    , action_(std::move(action))
    , guard_(std::move(guard))
{
}

RelayCommand::RelayCommand(std::function<void()> action, std::function<bool()> guard, QObject* parent)
    : RelayCommand(withoutParameter(std::move(action)), guardWithoutParameter(std::move(guard)), parent)
{
}

bool RelayCommand::canExecute(const QVariant& parameter) const
{
    return !guard_ || guard_(parameter);
}

void RelayCommand::execute(const QVariant& parameter)
{
    // Asked again with the actual parameter, because a view's enabled state was computed without
    // one and may be out of date.
    if (!canExecute(parameter))
        return;
    // Called from a view's event: nothing may leave towards the event loop.
    try {
        action_(parameter);
    } catch (...) {
        // Inside the handler, since std::current_exception returns null once it has been left.
        UnhandledFailures::report(std::current_exception());
    }
}

} // namespace Orvo::ViewModels

#include "Application/Threading/ImmediateViewDispatcher.h"

namespace Orvo::Application {

QCoro::Task<> ImmediateViewDispatcher::invokeAsync(std::function<void()> action)
{
    // The task starts at once, so the action has run when this returns; what it throws ends the task.
    action();
    co_return;
}

} // namespace Orvo::Application

#pragma once

#include "Application/Ports/Threading/IViewDispatcher.h"

namespace Orvo::Desktop {

// Brings actions to the UI thread: each is posted to the application object's event queue and runs there in
// turn. The awaiter resumes on its own thread, whose event loop must run; the task ends with what the action threw,
// or with OperationCanceledException when the application went away before the action could run. Called on a
// thread that runs no event loop, the task ends at once and the action runs later.
class ViewDispatcher final : public Application::IViewDispatcher {
public:
    QCoro::Task<> invokeAsync(std::function<void()> action) override;
};

} // namespace Orvo::Desktop

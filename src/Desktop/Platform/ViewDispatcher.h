#pragma once

#include "Application/Ports/Threading/IViewDispatcher.h"

class QObject;

namespace Orvo::Desktop {

// Brings actions to the UI thread: each is posted to the application thread's event queue at low priority, so it
// runs after the work posted there at the normal priority (the views' own steps, queued signals) that is already
// waiting. The awaiter resumes on its own thread, whose event loop must run; the task ends with what the action threw,
// or with OperationCanceledException when the application went away before the action could run. Called on a
// thread that runs no event loop, the task ends at once and the action runs later.
class ViewDispatcher final : public Application::IViewDispatcher {
public:
    ViewDispatcher();
    ~ViewDispatcher() override;
    ViewDispatcher(const ViewDispatcher&) = delete;
    ViewDispatcher& operator=(const ViewDispatcher&) = delete;

    QCoro::Task<> invokeAsync(std::function<void()> action) override;

private:
    // Lives on the application's thread and runs the actions posted to it; actions still waiting when it goes never
    // run (their tasks end cancelled).
    QObject* receiver_;
};

} // namespace Orvo::Desktop

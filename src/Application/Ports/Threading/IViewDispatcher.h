#pragma once

#include <QCoroTask>

#include <functional>

namespace Orvo::Application {

// Brings work to the UI thread, such as progress lines that arrive on a worker thread.
class IViewDispatcher {
public:
    virtual ~IViewDispatcher() = default;

    // Runs the action on the UI thread; the task ends when it has run, with the action's failure if it threw.
    virtual QCoro::Task<> invokeAsync(std::function<void()> action) = 0;
};

} // namespace Orvo::Application

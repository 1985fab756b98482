#pragma once

#include "Application/Ports/Threading/IViewDispatcher.h"

namespace Orvo::Application {

// Runs each action at once on the calling thread: the dispatcher where no UI thread is involved.
class ImmediateViewDispatcher final : public IViewDispatcher {
public:
    QCoro::Task<> invokeAsync(std::function<void()> action) override;
};

} // namespace Orvo::Application

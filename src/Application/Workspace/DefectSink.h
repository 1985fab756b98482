#pragma once

#include <exception>
#include <functional>

namespace Orvo::Application {

// Receives the unexpected failures the application layer swallows (a writer's fault, a failed best-effort step).
using DefectSink = std::function<void(std::exception_ptr)>;

} // namespace Orvo::Application

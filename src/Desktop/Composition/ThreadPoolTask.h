#pragma once

#include "Application/Threading/ThreadPoolTask.h"

namespace Orvo::Desktop {

// The adapters hop to the thread pool the way the application does.
using Application::onThreadPool;

} // namespace Orvo::Desktop

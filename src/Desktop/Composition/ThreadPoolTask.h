#pragma once

#include "Application/Threading/ThreadPoolTask.h"

namespace Orvo::Desktop {

// The adapters hop to the thread pool the way the application does; a write and its proof to the write threads.
using Application::onThreadPool;
using Application::onWriteThreads;

} // namespace Orvo::Desktop

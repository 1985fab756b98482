#pragma once

#include "Desktop/Platform/LaunchMode.h"

#include <functional>

namespace Orvo::Desktop::Program {

// Runs the desktop UI to its end and returns its exit code; the executable gives it, since only the executable
// links the QML views.
using UiRunner = std::function<int(int argc, char** argv, const LaunchMode& mode)>;

// The process's whole life: selects the mode over the arguments and the process environment before any Qt
// application object exists, then runs git's askpass client, one head-less probe (over a QCoreApplication only,
// the main thread waiting for it) or the desktop UI, and returns that mode's exit code.
int main(int argc, char** argv, const UiRunner& runUi);

} // namespace Orvo::Desktop::Program

#pragma once

#include <functional>

namespace Orvo::Desktop {

class MainWindow;

// A smoke run: the whole application starts, its window opens, and half a second later it writes
// "ORVO_UI_SMOKE_OK" and shuts down with exit code 0. With the credential check, git first has to obtain two
// accounts' credentials through this executable while the window runs; a failure, or no end within 30 s, writes
// "ORVO_UI_AUTH_FAILED" and shuts down with exit code 1.
namespace UiSmokeRun {

// Shuts the application down with the exit code.
using Shutdown = std::function<void(int exitCode)>;

// Returns at once; the run starts when the window has opened, behind the window's pending work.
void schedule(MainWindow& window, Shutdown shutdown, bool withAuth);

} // namespace UiSmokeRun

} // namespace Orvo::Desktop

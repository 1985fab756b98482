#pragma once

#include "Desktop/Diagnostics/Probe/ProbeContext.h"

#include <functional>

namespace Orvo::ViewModels {
class ShellViewModel;
} // namespace Orvo::ViewModels

namespace Orvo::Desktop {

class MainWindow;
class SyntheticPreview;

// Attaches the UI probe to the main window: an automated driver writes one command per line to standard input and
// reads marker lines beginning with "ORVO_" from standard output; every command acts on the live window and its view
// models as a person's clicks would. Besides the command families' markers it writes "ORVO_WINDOW_CLOSING" on every
// closing attempt of the window and "ORVO_INPUT_ACK" for an F8 that no control took.
//
// How a command family joins: a file Commands/<Family>Commands.{h,cpp} with registerWith(loop, context), called
// from attach in the family's place (see UiProbeSession.cpp).
namespace UiProbeSession {

// Shuts the application down with the exit code.
using Shutdown = std::function<void(int exitCode)>;

// Called once on the UI thread, before the window is shown: the closing and F8 markers are active from now on, the
// command table is filled, and the input thread starts once the window has opened; "quit" posts a shutdown with exit
// code 0 to the UI thread. The probe lives as long as the window. Failures of posted work go to the sink (the crash
// log); std::logic_error when two families register the same word.
void attach(MainWindow& window, ViewModels::ShellViewModel& shell, SyntheticPreview& preview, Shutdown shutdown,
    ProbeContext::FailureSink failures = {});

} // namespace UiProbeSession

} // namespace Orvo::Desktop

#pragma once

namespace Orvo::Infrastructure::AskPassEntryPoint {

// Whether this process was started as git's askpass program (ORVO_ASKPASS is set, whatever its value). The entry
// point asks before anything else starts, before any Qt application object exists.
bool selected();

// Runs the askpass client over this process's environment, its arguments and its raw standard output, and returns
// the exit code: the client's, or 1 when the exchange failed in a way that has no exit code of its own.
int run(int argc, char** argv);

} // namespace Orvo::Infrastructure::AskPassEntryPoint

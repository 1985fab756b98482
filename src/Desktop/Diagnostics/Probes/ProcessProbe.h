#pragma once

namespace Orvo::Desktop::ProcessProbe {

// Proves that cancelling a git run ends git with the children it started, quickly: runs a git alias whose shell
// sleeps for 30 s, cancels it 0.3 s after the start, and returns 0 after the "process-cancellation" line when the
// cancellation reached this call within 5 s. A run that ended without being cancelled, or a cancellation seen
// later, returns 1 and writes nothing. A git that cannot start fails as the runner does.
int run();

} // namespace Orvo::Desktop::ProcessProbe

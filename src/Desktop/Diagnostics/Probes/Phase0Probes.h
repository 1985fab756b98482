#pragma once

#include <QStringList>

#include <chrono>

namespace Orvo::Desktop::Phase0Probes {

// The head-less probe mode: runs the one probe the single argument names ("--vault-probe", "--auth-probe",
// "--account-probe" or "--process-probe") and returns the exit code: 0 passed, 1 failed, 2 usage ("usage" line,
// nothing run), 3 the platform secret store is not available (vault probe). Any failure of the probe is reported as
// a "failure" line with its class name and exit code 1; nothing escapes. The vault, auth and account probes stop
// at the limit, which the process probe, with its own limits, ignores. Blocks until the probe ends.
int run(const QStringList& arguments, std::chrono::milliseconds limit = std::chrono::seconds(60));

} // namespace Orvo::Desktop::Phase0Probes

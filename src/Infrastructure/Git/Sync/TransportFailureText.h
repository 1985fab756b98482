#pragma once

#include "Infrastructure/Git/Processes/GitResult.h"

#include <QString>

namespace Orvo::Infrastructure::TransportFailureText {

// Git failed for want of usable credentials: its redacted output names an authentication failure or a prompt it
// could not show (ignoring case).
bool refusesCredentials(const GitResult& result);

// The one sentence for a failed transfer: a missing repository, tags a fetch would clobber, then the first row of
// the transfer's failure table whose phrase occurs in git's redacted output, else the general sentence.
QString explain(const GitResult& result);

} // namespace Orvo::Infrastructure::TransportFailureText

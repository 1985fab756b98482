#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

namespace Orvo::ViewModels {

// Runs a task that nobody awaits to its end. A failure it ends with goes to UnhandledFailures, as a command's would,
// instead of vanishing with the dropped task; a cancellation after `token` was cancelled is the caller's own and no
// failure. The returned task may be dropped.
QCoro::Task<> runUnattended(QCoro::Task<> task, Domain::CancellationToken token = {});

} // namespace Orvo::ViewModels

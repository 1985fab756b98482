#pragma once

#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/WriteGate/WorkingFiles.h"

#include <QString>

#include <exception>
#include <optional>

namespace Orvo::Infrastructure::BranchFailureText {

// The sentence for a branch operation git refused, classified from git's redacted output.
QString explain(const GitResult& result);

// A branch write that changed nothing: Cancelled with the message when git was stopped, timed out or did not start
// (or there is no result); otherwise Rejected with explain() and git's redacted output as details.
Domain::GitWriteResult unchanged(
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const QString& message);

// Git did not end by itself: stopped by us, or ended by a signal from elsewhere.
bool cutShort(const std::optional<GitResult>& result, const std::exception_ptr& failure);

// A switch or checkout that left HEAD where it was, after the put-back of the files git had written: unchanged()
// when the working files read as before, naming the files put back in its details; otherwise `otherwise` (the
// writer's Uncertain answer), its details naming the files left and those put back before git's output.
Domain::GitWriteResult afterPutBack(const WorkingFiles::PutBack& putBack, const std::optional<GitResult>& result,
    const std::exception_ptr& failure, const QString& message, Domain::GitWriteResult otherwise);

} // namespace Orvo::Infrastructure::BranchFailureText

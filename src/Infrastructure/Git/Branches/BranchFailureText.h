#pragma once

#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"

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

} // namespace Orvo::Infrastructure::BranchFailureText

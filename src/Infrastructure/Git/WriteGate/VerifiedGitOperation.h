#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// One git step of a write and how it is verified; built with designated initialisers at the call.
struct VerifiedGitStep {
    // Runs the step under the step token.
    std::function<GitResult(const Domain::CancellationToken&)> run;
    // Reads the repository again and says how the write ended, from the step's result or its error (one of them
    // is absent), under a fresh token of its own.
    std::function<Domain::GitWriteResult(
        const std::optional<GitResult>&, const std::exception_ptr&, const Domain::CancellationToken&)>
        verify;
    // The result when verify itself failed, from the step's result and verify's error.
    std::function<Domain::GitWriteResult(const std::optional<GitResult>&, const std::exception_ptr&)> fallback;
    // Limit of the git step; none by default.
    std::optional<std::chrono::milliseconds> timeLimit {};
    std::chrono::milliseconds verificationTimeLimit { 30000 };
    // The caller's token; the verification does not listen to it, so a stopped write is still verified.
    Domain::CancellationToken token {};
    // Built before the step; its new locks are released when the step token was cancelled.
    const StoppedWriteLock* stoppedWriteLock = nullptr;
};

// Runs one git step of a write under the caller's token and an optional time limit, cleans up the lock files a
// stopped git left, and then always verifies the outcome by reading the repository again. Errors of the step
// reach verify; errors of verify reach fallback; only an error of fallback escapes.
//
// Locks are released only when the step token was cancelled, and only once every process group this program
// ended is confirmed gone: a git process still dying could otherwise take a lock again after the release. When
// that cannot be confirmed in time the locks stay, and the verification reports what it finds.
//
// A fallback has no fresh read behind it. When the step failed, was stopped, or git exited with an error, a
// fallback result that says Succeeded, Rejected or Cancelled (the write took effect, or nothing changed) becomes
// Uncertain with the final-status sentence appended.
class VerifiedGitOperation {
public:
    VerifiedGitOperation() = delete;

    // How long the release of stopped-write locks waits for ended process groups to be gone.
    static constexpr std::chrono::milliseconds groupsGoneLimit { 5000 };

    static Domain::GitWriteResult run(const VerifiedGitStep& step);
};

} // namespace Orvo::Infrastructure

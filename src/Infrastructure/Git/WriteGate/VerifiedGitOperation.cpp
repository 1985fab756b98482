#include "Infrastructure/Git/WriteGate/VerifiedGitOperation.h"

#include "Infrastructure/Git/Processes/ProcessGroups.h"

namespace Orvo::Infrastructure {

using Domain::CancellationSource;
using Domain::CancellationToken;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

namespace {

// A fallback result that claims an effect, or that nothing changed, although no read proves it.
bool claimsWithoutProof(const GitWriteResult& result)
{
    return result.outcome == GitWriteOutcome::Succeeded || result.outcome == GitWriteOutcome::Rejected
        || result.outcome == GitWriteOutcome::Cancelled;
}

} // namespace

GitWriteResult VerifiedGitOperation::run(const VerifiedGitStep& step)
{
    std::optional<GitResult> result;
    std::exception_ptr error;
    bool stepCancelled = false;
    {
        std::optional<CancellationSource> limited;
        CancellationToken stepToken = step.token;
        if (step.timeLimit) {
            limited.emplace(CancellationSource::linkedTo(step.token));
            limited->cancelAfter(*step.timeLimit);
            stepToken = limited->token();
        }
        try {
            result = step.run(stepToken);
        } catch (...) {
            error = std::current_exception();
        }
        stepCancelled = stepToken.isCancellationRequested();
        // Git stopped by us, or killed by something else, leaves its lock files behind; the verification (which may
        // record what arrived, such as a remote-tracking ref) and the user's next git need them gone.
        const bool killed = result && result->endedBySignal();
        if (step.stoppedWriteLock && (stepCancelled || killed) && ProcessGroups::noneLingering(groupsGoneLimit))
            step.stoppedWriteLock->release();
    }

    CancellationSource verification;
    verification.cancelAfter(step.verificationTimeLimit);
    try {
        return step.verify(result, error, verification.token());
    } catch (...) {
        GitWriteResult fallback = step.fallback(result, std::current_exception());
        const bool unproven = error || stepCancelled || (result && result->exitCode != 0);
        if (unproven && claimsWithoutProof(fallback))
            return GitWriteResult::withoutFinalStatus(fallback);
        return fallback;
    }
}

} // namespace Orvo::Infrastructure

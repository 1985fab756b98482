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

// The sentence sends the user to the details.
bool pointsAtDetails(const QString& message)
{
    return message.contains(QLatin1String("details below")) || message.contains(QLatin1String("Review Details"));
}

// How the step ended, for a result that points at details git never printed (it was stopped or killed first).
QString stepEnding(const std::optional<GitResult>& result, const std::exception_ptr& error)
{
    if (result && result->endedBySignal())
        return QStringLiteral("git was ended by signal ") + QString::number(result->exitCode - 128)
            + QStringLiteral(" before it printed anything.");
    if (result)
        return QStringLiteral("git exited with code ") + QString::number(result->exitCode)
            + QStringLiteral(" and printed nothing.");
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            return QStringLiteral("git did not run to its end: ") + QString::fromUtf8(failure.what());
        } catch (...) {
        }
    }
    return QStringLiteral("git did not run to its end and printed nothing.");
}

// Every answer that sends the user to the details has them.
GitWriteResult withDetails(
    GitWriteResult answer, const std::optional<GitResult>& result, const std::exception_ptr& error)
{
    if (answer.details.trimmed().isEmpty() && pointsAtDetails(answer.message))
        answer.details = stepEnding(result, error);
    return answer;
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
        return withDetails(step.verify(result, error, verification.token()), result, error);
    } catch (...) {
        GitWriteResult fallback = step.fallback(result, std::current_exception());
        const bool unproven = error || stepCancelled || (result && result->exitCode != 0);
        if (unproven && claimsWithoutProof(fallback))
            return withDetails(GitWriteResult::withoutFinalStatus(fallback), result, error);
        return withDetails(fallback, result, error);
    }
}

} // namespace Orvo::Infrastructure

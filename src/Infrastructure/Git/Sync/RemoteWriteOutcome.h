#pragma once

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Sync/RemoteReadException.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"

#include <QString>

#include <exception>
#include <optional>

namespace Orvo::Infrastructure {

// The progress lines every remote write shows before it checks the repository and after the remote ran.
inline const QString& checkingTheRepository()
{
    static const QString text = QStringLiteral("Checking the repository…");
    return text;
}
inline const QString& verifyingTheRemote()
{
    static const QString text = QStringLiteral("Verifying the remote…");
    return text;
}

// The snapshot the user saw when asking for the remote write; a request without one is a caller's fault.
inline const Domain::RepositorySnapshot& expectedSnapshotOf(const Domain::GitWriteRequest& request)
{
    if (!request.common().expected)
        throw Domain::ArgumentException(QStringLiteral("The write has no expected snapshot."));
    return *request.common().expected;
}

// A remote write's result: no commit id and no final snapshot.
inline Domain::GitWriteResult remoteWriteResult(
    Domain::GitWriteOutcome outcome, const QString& message, const QString& details = {})
{
    return Domain::GitWriteResult { .outcome = outcome, .message = message, .details = details };
}

// The refusal when the transfer raised an AccountException: the account's token could not be lent, so git never
// started and nothing reached the remote. wording turns the exception's message into the sentence. Absent for no
// failure or any other failure, which the remote's state then judges.
template <typename Wording>
std::optional<Domain::GitWriteResult> accountRefusal(const std::exception_ptr& failure, Wording wording)
{
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const Domain::AccountException& account) {
        return Domain::GitWriteResult::rejected(wording(account.message()), account.details());
    } catch (...) {
        return std::nullopt;
    }
}

// The answer when the check after a remote write itself failed, so nothing proves where the write stands. wording
// turns the reason into the sentence: a remote that could not be read gives git's reason and that read's output; any
// other failure gives no reason and the write's own output.
template <typename Wording>
Domain::GitWriteResult unverifiedRemoteWrite(
    const std::optional<GitResult>& gitResult, const std::exception_ptr& verifyFailure, Wording wording)
{
    try {
        if (verifyFailure)
            std::rethrow_exception(verifyFailure);
    } catch (const RemoteReadException& unreadable) {
        return remoteWriteResult(Domain::GitWriteOutcome::Uncertain,
            wording(std::optional<QString>(TransportFailureText::explain(unreadable.result()))),
            GitOutputText::details(unreadable.result()));
    } catch (...) {
        // Every other failure of the verification is told the same way.
    }
    return remoteWriteResult(
        Domain::GitWriteOutcome::Uncertain, wording(std::optional<QString>()), GitOutputText::details(gitResult));
}

} // namespace Orvo::Infrastructure

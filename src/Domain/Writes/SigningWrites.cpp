/*
 * Derives from a request and its expected snapshot which signing applies, and uses that to extend
 * the message of a cancelled write.
 */
#include "Domain/Writes/SigningWrites.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"

namespace Orvo::Domain::SigningWrites {

CommitSigning key(const GitWriteRequest& request)
{
    const std::shared_ptr<const RepositorySnapshot>& expected = request.common().expected;
    // Without a snapshot the signing settings are unknown, so described() then adds nothing.
    if (!expected)
        return CommitSigning::None;
    // Tags come first because they have their own switch and key, independent of commit signing.
    if (request.is<TagRequest>())
        return expected->signsTags ? expected->signingKey : CommitSigning::None;
    // Continuing or skipping can create commits and is listed; the abort requests are not, so they
    // give None.
    const bool makesCommits = request.is<CommitRequest>() || request.is<MergeRequest>() || request.is<RebaseRequest>()
        || request.is<RebaseContinueRequest>() || request.is<RebaseSkipRequest>() || request.is<RewriteRequest>()
        || request.is<RevertRequest>() || request.is<CherryPickRequest>() || request.is<PickContinueRequest>();
    return makesCommits ? expected->signing : CommitSigning::None;
}

GitWriteResult described(const GitWriteRequest& request, const GitWriteResult& result)
{
    if (result.outcome != GitWriteOutcome::Cancelled)
        return result;
    const CommitSigning signing = key(request);
    if (signing != CommitSigning::OpenPgp && signing != CommitSigning::X509)
        return result;
    GitWriteResult copy = result;
    copy.message += WriteOutcomeText::passphraseWindowOpen();
    return copy;
}

} // namespace Orvo::Domain::SigningWrites

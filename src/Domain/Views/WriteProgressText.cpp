/*
 * Chooses the status line for a running Git write and decides whether the sync panel reports its
 * outcome. plain() tests the request's type and returns at the first match, handing requests whose
 * wording depends on their fields to the small helpers above it. progress() adds the passphrase
 * sentence to that line. Whatever has no wording of its own falls back to the commit line, so a
 * new request type needs its own test in plain() to read correctly.
 */
#include "Domain/Views/WriteProgressText.h"

#include "Domain/Presentation/Text/PickText.h"
#include "Domain/Presentation/Text/RecoveryIndexText.h"
#include "Domain/Writes/SigningWrites.h"
#include "Domain/Writes/WriteNeeds.h"

namespace Orvo::Domain::WriteProgressText {

namespace {

// Serves both as the ordinary commit's line and as the fallback of the other helpers.
const QString committing = QStringLiteral("Committing staged content…");

QString commitLine(const CommitRequest& request)
{
    // Signing is tested first, so a signed commit that finishes a merge or amends still says it is
    // signing. The expected snapshot may be null, in which case the commit is worded as unsigned.
    if (request.common.expected && request.common.expected->signing != CommitSigning::None)
        return QStringLiteral("Signing the commit…");
    // Wins over amend when both flags are set.
    if (request.finishesMerge)
        return QStringLiteral("Finishing merge and verifying both parents…");
    if (request.amend)
        return QStringLiteral("Amending the last commit…");
    return committing;
}

QString patchLine(const PatchRequest& request)
{
    QString verb;
    switch (request.action) {
    case PatchAction::Stage: verb = QStringLiteral("Staging"); break;
    case PatchAction::Unstage: verb = QStringLiteral("Unstaging"); break;
    case PatchAction::Discard: verb = QStringLiteral("Discarding"); break;
    // Returns at once, because the ending added below needs a verb before it.
    default: return committing;
    }
    // The same verb serves both sizes of patch: Stage gives "Staging the lines…" when lines is set
    // and "Staging the hunk…" otherwise.
    return verb + (request.lines ? QStringLiteral(" the lines…") : QStringLiteral(" the hunk…"));
}

QString branchLine(BranchAction action)
{
    // There is no default label, so a compiler that checks enum switches can point out an
    // enumerator added without a line. The return after the switch covers values outside the
    // enumeration.
    switch (action) {
    case BranchAction::Switch: return QStringLiteral("Switching branch…");
    case BranchAction::Create: return QStringLiteral("Creating branch…");
    case BranchAction::Delete: return QStringLiteral("Deleting branch…");
    case BranchAction::Checkout: return QStringLiteral("Moving to the commit…");
    }
    return committing;
}

QString remoteTagLine(RemoteTagAction action)
{
    switch (action) {
    case RemoteTagAction::Push: return QStringLiteral("Pushing the tag…");
    case RemoteTagAction::Delete: return QStringLiteral("Deleting the tag on the remote…");
    }
    return committing;
}

QString stashLine(StashAction action)
{
    switch (action) {
    case StashAction::Push: return QStringLiteral("Stashing changes…");
    case StashAction::Apply: return QStringLiteral("Applying the stash…");
    case StashAction::Drop: return QStringLiteral("Dropping the stash…");
    }
    return committing;
}

QString syncLine(SyncAction action)
{
    switch (action) {
    case SyncAction::Fetch: return QStringLiteral("Fetching…");
    case SyncAction::Pull: return QStringLiteral("Fetching and merging…");
    // A plain and a forced push share one line, which names the destination check rather than the
    // transfer.
    case SyncAction::Push:
    case SyncAction::ForcePush: return QStringLiteral("Checking the push destination…");
    case SyncAction::SelectAccount: return QStringLiteral("Saving the account selection…");
    }
    return committing;
}

RepositoryOperation operationOf(const WriteRequestBase& common)
{
    // A request without an expected snapshot counts as having no operation, so callers need no
    // null test of their own.
    return common.expected ? common.expected->operation : RepositoryOperation::None;
}

} // namespace

QString plain(const std::optional<GitWriteRequest>& request)
{
    // Must come before the optional is dereferenced below.
    if (!request)
        return committing;
    const GitWriteRequest& r = *request;
    if (r.is<StageRequest>())
        return QStringLiteral("Staging selected whole files…");
    if (r.is<UnstageRequest>())
        return QStringLiteral("Unstaging selected files…");
    if (r.is<DiscardRequest>())
        return QStringLiteral("Discarding changes…");
    if (r.is<MergeAbortRequest>())
        return QStringLiteral("Aborting merge and verifying the result…");
    if (r.is<MergeToolRequest>())
        return QStringLiteral("Waiting for the external tool. Save and close its file to continue…");
    // as() gives a pointer that is null for other request types, so one statement both tests the
    // type and gives access to the fields.
    if (const auto* commit = r.as<CommitRequest>())
        return commitLine(*commit);
    if (r.is<ResetRequest>())
        return QStringLiteral("Resetting the branch…");
    if (const auto* patch = r.as<PatchRequest>())
        return patchLine(*patch);
    if (r.is<RewriteRequest>())
        return QStringLiteral("Editing the commits…");
    if (r.is<RemoteAddRequest>())
        return QStringLiteral("Adding the remote…");
    if (r.is<RemoteEditRequest>())
        return QStringLiteral("Saving the remote…");
    if (r.is<RemoteRemoveRequest>())
        return QStringLiteral("Removing the remote…");
    if (r.is<IgnoreRequest>())
        return QStringLiteral("Ignoring the file…");
    // A recovery request that names nothing is worded as removing the lock. This test must stay
    // above the next one, which accepts every RecoveryIndexRequest and would word it by its action
    // instead.
    if (const auto* recovery = r.as<RecoveryIndexRequest>(); recovery && recovery->names.isEmpty())
        return RecoveryIndexText::removingLock();
    // Only requests with names get here; any action other than Keep is worded as discarding.
    if (const auto* recovery = r.as<RecoveryIndexRequest>())
        return recovery->action == RecoveryIndexAction::Keep ? RecoveryIndexText::keeping()
                                                             : RecoveryIndexText::discarding();
    if (r.is<SubmoduleUpdateRequest>())
        return QStringLiteral("Updating submodules…");
    if (r.is<LfsDownloadRequest>())
        return QStringLiteral("Downloading Git LFS files…");
    if (r.is<RestoreFileRequest>())
        return QStringLiteral("Restoring the file…");
    if (r.is<RevertFileRequest>())
        return QStringLiteral("Undoing the file's changes…");
    if (r.is<ConflictSideRequest>())
        return QStringLiteral("Resolving the file with one side…");
    if (r.is<ConflictBlockRequest>())
        return QStringLiteral("Resolving the conflict block…");
    if (r.is<ReopenConflictRequest>())
        return QStringLiteral("Bringing the conflict back…");
    // The name comes from the request: fromName "topic" gives "Merging topic and verifying the
    // result…".
    if (const auto* merge = r.as<MergeRequest>())
        return QStringLiteral("Merging ") + merge->fromName + QStringLiteral(" and verifying the result…");
    if (const auto* rebase = r.as<RebaseRequest>())
        return QStringLiteral("Rebasing onto ") + rebase->ontoName + QStringLiteral(" and verifying the result…");
    if (r.is<RebaseContinueRequest>())
        return QStringLiteral("Continuing the rebase…");
    if (r.is<RebaseSkipRequest>())
        return QStringLiteral("Skipping the commit and continuing the rebase…");
    if (r.is<RebaseAbortRequest>())
        return QStringLiteral("Aborting the rebase and verifying the result…");
    if (const auto* branch = r.as<BranchRequest>())
        return branchLine(branch->action);
    // Uses the same words as a local branch delete in branchLine().
    if (r.is<RemoteBranchDeleteRequest>())
        return QStringLiteral("Deleting branch…");
    if (r.is<TagRequest>())
        return QStringLiteral("Creating tag…");
    if (r.is<TagDeleteRequest>())
        return QStringLiteral("Deleting tag…");
    if (r.is<RevertRequest>())
        return QStringLiteral("Reverting the commit…");
    if (r.is<CherryPickRequest>())
        return QStringLiteral("Cherry-picking the commit…");
    // The request type alone does not settle the wording, so PickText also receives the operation
    // recorded in the expected snapshot; aborting below does the same.
    if (r.is<PickContinueRequest>())
        return PickText::finishing(operationOf(r.common()));
    if (r.is<PickAbortRequest>())
        return PickText::aborting(operationOf(r.common()));
    if (const auto* remoteTag = r.as<RemoteTagRequest>())
        return remoteTagLine(remoteTag->action);
    if (const auto* stash = r.as<StashRequest>())
        return stashLine(stash->action);
    if (r.is<PublishRequest>())
        return QStringLiteral("Publishing…");
    if (const auto* sync = r.as<SyncRequest>())
        return syncLine(sync->action);
    // Reached by request types without a test above, so the function returns a line for every
    // input.
    return committing;
}

QString progress(const GitWriteRequest& request)
{
    // plain() takes an optional, so the request is wrapped in a temporary for this call.
    QString line = plain(request);
    // Asked of every request, not just commits: a tag request with a signing key would read
    // "Creating tag… Your key may ask for its passphrase."
    if (SigningWrites::key(request) != CommitSigning::None)
        line += QStringLiteral(" Your key may ask for its passphrase.");
    return line;
}

bool reportsInSyncPanel(const std::optional<GitWriteRequest>& request)
{
    if (!request)
        return false;
    // Starting a merge may stop on conflicts, which that panel reports like a running merge.
    if (request->is<SyncRequest>() || request->is<PublishRequest>() || request->is<MergeRequest>())
        return true;
    // The remaining types are judged by what they need rather than listed, so a new write with one
    // of these three needs is reported there without a change here.
    const int need = WriteNeeds::of(*request);
    return need == WriteNeeds::runningMerge || need == WriteNeeds::runningRebase
        || need == WriteNeeds::conflictResolution;
}

} // namespace Orvo::Domain::WriteProgressText

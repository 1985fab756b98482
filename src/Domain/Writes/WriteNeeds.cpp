/*
 * Decides whether a write may start in the repository's present state. of() maps a request to the
 * kind of state it needs, stateAllows() tests a snapshot for that state, and refusal() adds the
 * comparison with the expected snapshot and the checks particular to the write. start() holds
 * those last checks and looks only at the request and the current snapshot. Where a sentence is
 * returned, the first failing check supplies it.
 */
#include "Domain/Writes/WriteNeeds.h"

#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Status/SnapshotComparison.h"

#include <algorithm>

namespace Orvo::Domain::WriteNeeds {

namespace {

// Merges the call operators of several lambdas into one object, so that overload resolution picks
// the handler for the request kind held by the variant.
template <typename... Overloads> struct Visitor : Overloads... {
    using Overloads::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces, whose types cannot be
// written out.
template <typename... Overloads> Visitor(Overloads...) -> Visitor<Overloads...>;

std::optional<QString> cleanBranchFor(
    const RepositorySnapshot& current, const QString& noBranch, const QString& changes)
{
    // A detached HEAD has no branch and a new repository has no commit; both get the same
    // sentence, before changes are looked at.
    if (!current.branch || !current.head)
        return noBranch;
    if (current.changedFiles() != 0)
        return changes;
    return std::nullopt;
}

std::optional<QString> stashPush(const RepositorySnapshot& current)
{
    if (!current.head)
        return WriteOutcomeText::noCommitToStash();
    const QList<FileStatus>& files = current.files;
    // This must precede the submodule test, because all_of is true for an empty list and would
    // give the wrong sentence.
    if (files.isEmpty())
        return WriteOutcomeText::nothingToStash();
    // One ordinary file among the rows is enough to allow the stash. A submodule row whose index
    // code is T, git's mark for a type change, counts as something to stash too.
    const bool onlySubmodules = std::all_of(
        files.begin(), files.end(), [](const FileStatus& row) { return row.isSubmodule && row.index != u'T'; });
    if (onlySubmodules)
        return WriteOutcomeText::onlySubmodulesToStash();
    return std::nullopt;
}

} // namespace

// The specific lambdas win over the generic one, which takes every other kind. A new request kind
// therefore compiles and counts as an ordinary write until it gets a line here.
int of(const GitWriteRequest& request)
{
    return std::visit(
        Visitor {
            [](const CommitRequest& commit) { return commit.finishesMerge ? runningMerge : ordinaryWrite; },
            [](const MergeAbortRequest&) { return runningMerge; },
            [](const RebaseContinueRequest&) { return runningRebase; },
            [](const RebaseSkipRequest&) { return runningRebase; },
            [](const RebaseAbortRequest&) { return runningRebase; },
            [](const PickContinueRequest&) { return runningPick; },
            [](const PickAbortRequest&) { return runningPick; },
            [](const StageRequest& stage) { return stage.resolution ? conflictResolution : ordinaryWrite; },
            [](const MergeToolRequest&) { return conflictResolution; },
            [](const ConflictSideRequest&) { return conflictResolution; },
            [](const ConflictBlockRequest&) { return conflictResolution; },
            [](const ReopenConflictRequest&) { return conflictResolution; },
            [](const SyncRequest& sync) { return sync.action == SyncAction::SelectAccount ? nothing : ordinaryWrite; },
            [](const RecoveryIndexRequest&) { return recoveryIndexes; },
            [](const auto&) { return ordinaryWrite; },
        },
        request.kind());
}

bool stateAllows(const GitWriteRequest& request, const RepositorySnapshot& snapshot)
{
    switch (of(request)) {
    case runningMerge: return snapshot.hasSupportedMerge();
    case runningRebase: return snapshot.hasSupportedRebase();
    case runningPick: return snapshot.hasSupportedPick();
    case conflictResolution: return snapshot.hasSupportedResolution();
    // A stale index lock is enough by itself, so this request can run when no recovery index
    // exists.
    case recoveryIndexes: return !snapshot.recoveryIndexes.isEmpty() || snapshot.staleIndexLock;
    // Ordinary writes and those that need nothing both end here: even selecting an account is
    // refused in an unsupported write state.
    default: return !snapshot.hasUnsupportedWriteState();
    }
}

// The checks run from general to particular: the state, then the match with what the user saw,
// then either the commit identity or start(). A request without an expected snapshot is refused as
// changed outside, and everything after that check may dereference it.
std::optional<QString> refusal(const GitWriteRequest& request, const RepositorySnapshot& current)
{
    if (!stateAllows(request, current) || !current.gitDirectory)
        return WriteOutcomeText::stateUnavailable();
    const std::shared_ptr<const RepositorySnapshot>& expected = request.common().expected;
    if (!expected || !SnapshotComparison::matchesForWrite(*expected, current))
        return WriteOutcomeText::changedOutside();
    // Commits go on to the identity checks, and start() has no condition for them; other writes
    // skip the identity and end here.
    if (!request.is<CommitRequest>())
        return start(request, current);
    if (!current.hasCommitIdentity())
        return WriteOutcomeText::identityMissing();
    // The identity must also be the one the user saw: if the author's address was edited in the
    // configuration after the snapshot was read, the commit is refused although the new identity
    // is complete.
    if (current.author == expected->author && current.committer == expected->committer)
        return std::nullopt;
    return WriteOutcomeText::identityChanged();
}

std::optional<QString> start(const GitWriteRequest& request, const RepositorySnapshot& current)
{
    // std::visit needs one return type from all handlers. Those that return either a sentence or
    // nullopt spell it out, as it could not be deduced from two different types.
    return std::visit(Visitor {
                          [&](const RevertRequest&) -> std::optional<QString> {
                              // Reverting and cherry-picking ask only for a tree without changes,
                              // so a detached HEAD does not stop them here, unlike a merge or a
                              // rebase.
                              if (current.changedFiles() != 0)
                                  return WriteOutcomeText::changesBeforeRevert();
                              return std::nullopt;
                          },
                          [&](const CherryPickRequest&) -> std::optional<QString> {
                              if (current.changedFiles() != 0)
                                  return WriteOutcomeText::changesBeforeCherryPick();
                              return std::nullopt;
                          },
                          [&](const MergeRequest&) {
                              return cleanBranchFor(
                                  current, WriteOutcomeText::noBranchToMerge(), WriteOutcomeText::changesBeforeMerge());
                          },
                          [&](const RebaseRequest&) {
                              return cleanBranchFor(current, WriteOutcomeText::noBranchToRebase(),
                                  WriteOutcomeText::changesBeforeRebase());
                          },
                          [&](const RewriteRequest&) {
                              // A rewrite has the same conditions as a rebase and shares its
                              // sentences.
                              return cleanBranchFor(current, WriteOutcomeText::noBranchToRebase(),
                                  WriteOutcomeText::changesBeforeRebase());
                          },
                          [&](const StashRequest& stash) -> std::optional<QString> {
                              // Only creating a stash depends on the rows of the snapshot;
                              // applying or dropping one passes here.
                              if (stash.action != StashAction::Push)
                                  return std::nullopt;
                              return stashPush(current);
                          },
                          [&](const BranchRequest& branch) -> std::optional<QString> {
                              if (branch.action != BranchAction::Delete)
                                  return std::nullopt;
                              // The requested name is trimmed before comparing, so " main " is
                              // still recognised as the checked-out "main". On a detached HEAD no
                              // branch is current and the deletion passes this check.
                              const QString name = branch.branch.name.trimmed();
                              if (current.branch && *current.branch == name)
                                  return BranchOutcomeText::deleteCurrent(name);
                              return std::nullopt;
                          },
                          [](const auto&) -> std::optional<QString> { return std::nullopt; },
                      },
        request.kind());
}

} // namespace Orvo::Domain::WriteNeeds

/*
 * Decides from one ancestry question whether a merge has anything to do. The exit code picks the
 * path: 0 ends with success and no write, 1 goes on to the verified merge, and other codes are
 * rejected. A question ended by a signal is sorted out before the exit code is looked at.
 */
#include "Infrastructure/Git/Merge/BranchMergeWriter.h"

#include "Domain/Merge/MergeCommand.h"
#include "Domain/Presentation/Text/MergeOutcomeText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"

namespace Orvo::Infrastructure {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
using Domain::MergeOutcomeText;

BranchMergeWriter::BranchMergeWriter(WriteCommandRunner runner, VerifiedMerge merge)
    : runner_(std::move(runner))
    , merge_(std::move(merge))
{
}

GitWriteResult BranchMergeWriter::merge(const Domain::MergeRequest& request, const Domain::RepositorySnapshot& state,
    const Domain::CancellationToken& token) const
{
    // The incoming commit is asked about as the possible ancestor of the branch's head; swapping
    // the two would ask whether a fast-forward is possible.
    const GitResult contained = runner_.run(state.root,
        { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), request.fromHead,
            state.head.value_or(QString()) },
        token);
    // A killed question is no answer: neither a missing commit nor a refusal, and nothing was written yet.
    if (contained.endedBySignal())
        return GitWriteResult { .outcome = GitWriteOutcome::Cancelled,
            .message = Domain::WriteOutcomeText::interrupted(),
            .details = GitOutputText::details(contained) };
    switch (contained.exitCode) {
    case 0:
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded,
            .message = MergeOutcomeText::alreadyContains(state.branch.value_or(QString()), request.fromName) };
    case 1:
        // The merge gets the same fromHead that was just tested, while fromName serves only the
        // message above. The snapshot is copied into shared ownership, so the command does not
        // depend on the caller's reference.
        return merge_.merge(
            Domain::MergeCommand {
                .before = std::make_shared<const Domain::RepositorySnapshot>(state),
                .target = request.fromHead,
                .kind = Domain::MergeKind::merge(),
                .message = request.message,
                .noFastForward = request.noFastForward,
                .progress = request.common.progress,
            },
            token);
    default:
        // Git cannot find the incoming commit any more.
        return GitWriteResult::rejected(MergeOutcomeText::noLongerAvailable());
    }
}

} // namespace Orvo::Infrastructure

/*
 * Checks the sentences shared by cherry-pick and revert, from the conflict banner through
 * finishing, aborting and signing failures. Most functions take the operation as their first
 * argument and fit its name and verb into a common sentence, so cases for the two operations are
 * mixed to cover both wordings. A few texts take no operation because they read the same for both,
 * and the refusals for merge commits come from the separate cherry-pick and revert classes. Each
 * case is a name, a lambda that produces the text and the string it must equal.
 */
#include "Domain/Presentation/Text/PickText.h"

#include "Domain/Presentation/Text/CherryPickText.h"
#include "Domain/Presentation/Text/RevertText.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

// Short names for the two operations keep the table readable. They have static storage, so the
// lambdas below can use them without a capture.
constexpr RepositoryOperation pick = RepositoryOperation::CherryPick;
constexpr RepositoryOperation revert = RepositoryOperation::Revert;

// The derived type separates this table from other suites that use the same base; the
// instantiation below refers to it by name.
class PickTexts : public Orvo::Tests::TextCaseTest { };

TEST_P(PickTexts, AreExactAndInvariant)
{
    // The inherited check() works on the current parameter, so adding a text needs only a new row.
    check();
}

// The conflict count selects the banner: 1 gives "1 file is", 1204 gives "1204 files are" without
// a digit separator, and 0 switches to the sentence that asks to finish. An abort without a branch
// name speaks of HEAD, otherwise of the branch. None and a value cast from 99 both get the revert
// words, so cherry-pick wording has to be chosen explicitly. The shallow clone texts differ in
// "undo" and "apply", and the signing texts join a reason for the key type to an ending that tells
// whether the operation is still waiting or nothing was changed.
INSTANTIATE_TEST_SUITE_P(Pick, PickTexts,
    testing::Values(TextCase { "FinishedPick", [] { return PickText::finished(pick, "abc1234", "def5678"); },
                        "Cherry-pick of abc1234 finished: the new commit def5678 applies it." },
        TextCase { "FinishedRevert", [] { return PickText::finished(revert, "abc1234", "def5678"); },
            "Revert of abc1234 finished: the new commit def5678 undoes it." },
        TextCase { "AbortedWithoutBranch", [] { return PickText::aborted(revert, std::nullopt); },
            "Revert aborted. HEAD is back where it was." },
        TextCase { "AbortedOnBranch", [] { return PickText::aborted(pick, QString("main")); },
            "Cherry-pick aborted. main is back where it was." },
        TextCase { "BannerOneConflict", [] { return PickText::banner(pick, 1); },
            "1 file is in conflict. Conflicts are resolved in the cherry-pick view, not here." },
        TextCase { "BannerManyConflicts", [] { return PickText::banner(revert, 1204); },
            "1204 files are in conflict. Conflicts are resolved in the revert view, not here." },
        TextCase { "BannerResolved", [] { return PickText::banner(revert, 0); },
            "Every conflict is resolved. Finish the revert in the revert view." },
        TextCase { "ViewLineConflicts", [] { return PickText::viewLine(pick, 2); },
            "2 files are in conflict. Resolve each, then finish the cherry-pick." },
        TextCase { "ViewLineResolved", [] { return PickText::viewLine(revert, 0); },
            "Every conflict is resolved. Finish the revert to commit it." },
        TextCase { "OperationNoneWordsRevert", [] { return PickText::inProgress(RepositoryOperation::None); },
            "Revert in progress" },
        TextCase { "OutOfRangeWordsRevert", [] { return PickText::viewName(static_cast<RepositoryOperation>(99)); },
            "revert view" },
        TextCase { "InProgressPick", [] { return PickText::inProgress(pick); }, "Cherry-pick in progress" },
        TextCase { "Change", [] { return PickText::change(pick); }, "the cherry-pick" },
        TextCase { "SideName", [] { return PickText::sideName(revert, "abc1234"); }, "the revert of abc1234" },
        TextCase { "AbortAction", [] { return PickText::abortAction(pick); }, "Abort cherry-pick…" },
        TextCase { "AbortTitle", [] { return PickText::abortTitle(revert); }, "Abort this revert?" },
        TextCase { "KeepAction", [] { return PickText::keepAction(pick); }, "Keep cherry-pick" },
        TextCase { "ConfirmAbortAction", [] { return PickText::confirmAbortAction(revert); }, "Abort this revert" },
        TextCase { "Finishing", [] { return PickText::finishing(revert); }, "Finishing the revert…" },
        TextCase {
            "Aborting", [] { return PickText::aborting(pick); }, "Aborting the cherry-pick and verifying the result…" },
        TextCase { "ConflictsLeft", [] { return PickText::conflictsLeft(revert); },
            "Resolve and stage every conflicted file before finishing the revert." },
        TextCase { "ShallowBoundaryRevert", [] { return PickText::shallowBoundary(revert, "abc1234"); },
            "The commit before abc1234 is not in this shallow clone, so Git would take abc1234 for a first commit "
            "and undo every file it holds instead of its change. Fetch the full history in Git first." },
        TextCase { "ShallowBoundaryPick", [] { return PickText::shallowBoundary(pick, "abc1234"); },
            "The commit before abc1234 is not in this shallow clone, so Git would take abc1234 for a first commit "
            "and apply every file it holds instead of its change. Fetch the full history in Git first." },
        TextCase { "NotSignedSsh", [] { return PickText::notSigned(pick, CommitSigning::Ssh); },
            "Git could not sign the commit with your SSH key. A key with a passphrase has to be in an ssh-agent the "
            "signing program reaches. The cherry-pick is ready: finish it once the key can sign, or abort it." },
        TextCase { "NotSignedGpg", [] { return PickText::notSigned(revert, CommitSigning::OpenPgp); },
            "Git could not sign the commit with your GPG key. Check that gpg and its agent can sign outside Orvo. "
            "The revert is ready: finish it once the key can sign, or abort it." },
        TextCase { "HookRefused", [] { return PickText::hookRefused(pick); },
            "The prepare-commit-msg hook refused the commit. The cherry-pick is ready: finish it once the hook "
            "allows it, or abort it." },
        TextCase { "HookRefusedUnchanged", [] { return PickText::hookRefusedUnchanged(); },
            "The prepare-commit-msg hook refused the commit. Nothing was changed." },
        TextCase { "NotSignedUnchanged", [] { return PickText::notSignedUnchanged(CommitSigning::OpenPgp); },
            "Git could not sign the commit with your GPG key. Check that gpg and its agent can sign outside Orvo. "
            "Nothing was changed." },
        TextCase { "CommitGone", [] { return PickText::commitGone(); },
            "This commit is no longer available. Refresh the history and choose it again." },
        TextCase { "MergeCommitPick", [] { return CherryPickText::mergeCommit(); },
            "Cherry-picking a merge commit is not supported. Choose one of the commits it brought in instead." },
        TextCase { "MergeCommitRevert", [] { return RevertText::mergeCommit(); },
            "Reverting a merge commit is not supported. Choose one of the commits it brought in instead." }),
    Orvo::Tests::CaseName {});

} // namespace

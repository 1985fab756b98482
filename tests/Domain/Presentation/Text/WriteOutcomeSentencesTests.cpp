// Every sentence a write ends with, as the user reads it, written out in full: a typo in a builder fails here.

#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"
#include "Domain/Presentation/Text/IndexOutcomeText.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Presentation/Text/SessionText.h"
#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Presentation/Text/WriteText.h"

#include "Support/TextCases.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TextCase;

namespace {

class WriteGateSentences : public Orvo::Tests::TextCaseTest { };

TEST_P(WriteGateSentences, AreExact)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(WriteOutcome, WriteGateSentences,
    testing::Values(
        TextCase { "StateUnavailable", [] { return WriteOutcomeText::stateUnavailable(); },
            "This operation is unavailable for the current repository state. Review the repository warning and "
            "pending merge." },
        TextCase { "ChangedOutside", [] { return WriteOutcomeText::changedOutside(); },
            "The branch or staged content changed outside Orvo. Review the refreshed status before trying again." },
        TextCase { "IdentityMissing", [] { return WriteOutcomeText::identityMissing(); },
            "Git needs an author and committer identity. Configure user.name and user.email, then refresh. Your "
            "message is kept." },
        TextCase { "IdentityChanged", [] { return WriteOutcomeText::identityChanged(); },
            "The Git identity changed. Review the refreshed author and committer before committing." },
        TextCase { "StoppedAfterChanges", [] { return WriteOutcomeText::stoppedAfterChanges(); },
            "The operation was stopped after Git had already changed files, and nothing was undone. Review the "
            "refreshed status before going on." },
        TextCase { "FinalStatusUnread", [] { return WriteOutcomeText::finalStatusUnread(); },
            " The final status could not be read; refresh before continuing." },
        TextCase { "PassphraseWindowOpen", [] { return WriteOutcomeText::passphraseWindowOpen(); },
            " If a window still asks for your key's passphrase, close it: nothing waits for it any more." },
        TextCase { "ChangesBeforeRevert", [] { return WriteOutcomeText::changesBeforeRevert(); },
            "Commit or stash your changes before reverting a commit." },
        TextCase { "ChangesBeforeCherryPick", [] { return WriteOutcomeText::changesBeforeCherryPick(); },
            "Commit or stash your changes before cherry-picking a commit." },
        TextCase { "NoBranchToMerge", [] { return WriteOutcomeText::noBranchToMerge(); },
            "Switch to a branch before merging into it." },
        TextCase { "ChangesBeforeMerge", [] { return WriteOutcomeText::changesBeforeMerge(); },
            "Merge needs a clean working tree and index. Commit or stash your changes first." },
        TextCase { "NoBranchToRebase", [] { return WriteOutcomeText::noBranchToRebase(); },
            "Switch to the branch you want to rebase first." },
        TextCase { "ChangesBeforeRebase", [] { return WriteOutcomeText::changesBeforeRebase(); },
            "A rebase needs a clean working tree and index. Commit or stash your changes first." },
        TextCase { "NoCommitToStash", [] { return WriteOutcomeText::noCommitToStash(); },
            "Make the first commit before stashing." },
        TextCase { "NothingToStash", [] { return WriteOutcomeText::nothingToStash(); },
            "There is nothing to stash: the working tree is clean." },
        TextCase { "OnlySubmodulesToStash", [] { return WriteOutcomeText::onlySubmodulesToStash(); },
            "Nothing to stash: only submodules changed, and a stash does not keep what a submodule has checked out "
            "or changed. Commit or update the submodules instead." },
        TextCase { "DeleteCurrentBranch", [] { return BranchOutcomeText::deleteCurrent("main"); },
            "Switch to another branch before deleting main." },
        TextCase { "ResolvedAndStaged",
            [] { return WriteOutcomeText::resolvedAndStaged(WriteOutcomeText::resolved("a.txt")); },
            "a.txt is resolved and staged." },
        TextCase { "ResolvedSideTaken",
            [] { return WriteOutcomeText::resolvedSideTaken(WriteOutcomeText::resolved("a.txt")); },
            "a.txt is resolved." },
        TextCase { "ResolvedSameAsBase",
            [] { return WriteOutcomeText::sameAsBase(WriteOutcomeText::resolved("a.txt"), "main"); },
            "a.txt is resolved. It is the same as on main, so there is nothing to stage for it." },
        TextCase { "IndexNotVerified", [] { return WriteOutcomeText::indexNotVerified(); },
            "The updated index could not be verified. The original index is unchanged." },
        TextCase { "ChangedDuringOperation", [] { return WriteOutcomeText::changedDuringOperation(); },
            "The repository changed during this operation. Its original index was kept. Refresh and review the "
            "changes." },
        TextCase { "Interrupted", [] { return WriteOutcomeText::interrupted(); },
            "The operation was interrupted. Review the refreshed repository before trying again." },
        TextCase { "Unverified", [] { return WriteOutcomeText::unverified(); },
            "The operation could not be verified. Review the refreshed repository before trying again." },
        TextCase { "SynchronizationUnavailable", [] { return WriteOutcomeText::synchronizationUnavailable(); },
            "Synchronization is unavailable." },
        TextCase { "RebaseConflictsLeft", [] { return WriteOutcomeText::rebaseConflictsLeft(); },
            "Resolve and mark every conflicted file as resolved before continuing the rebase." },
        TextCase { "MergeConflictsLeft", [] { return WriteOutcomeText::mergeConflictsLeft(); },
            "Resolve and stage every conflicted file before finishing the merge." },
        TextCase { "MarkersLeft", [] { return WriteOutcomeText::markersLeft("Finish", "a.txt"); },
            "Finish would commit conflict markers in a.txt. Mark the file as unresolved and resolve it again." },
        TextCase { "IndexLocked", [] { return WriteOutcomeText::indexLocked(); },
            "The Git index is locked. If a Git program is still running, wait for it to finish; if none is, an "
            "interrupted one left index.lock in the repository's Git folder: remove that file, then try again. Orvo "
            "never removes it on its own." },
        TextCase {
            "UnknownOperation", [] { return WriteOutcomeText::unknownOperation(); }, "Unknown write operation." },
        TextCase { "OperationCanceled", [] { return WriteOutcomeText::operationCanceled(); },
            "Operation canceled. The original index is unchanged." },
        TextCase { "TooMuchOutput", [] { return WriteOutcomeText::tooMuchOutput(); },
            "Git produced too much output. The original index is unchanged; review your Git tools before "
            "retrying." },
        TextCase { "CouldNotComplete", [] { return WriteOutcomeText::couldNotComplete(); },
            "Git could not complete this operation. Check folder access and repository state, then refresh." },
        TextCase { "RecoveryIndex", [] { return WriteOutcomeText::recoveryIndex("/r/.git/orvo-write-1.index"); },
            "Recovery index: /r/.git/orvo-write-1.index" }),
    Orvo::Tests::CaseName());

class CommitSentences : public Orvo::Tests::TextCaseTest { };

TEST_P(CommitSentences, AreExact)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(WriteOutcome, CommitSentences,
    testing::Values(TextCase { "CreatedAfterCancellation", [] { return CommitOutcomeText::createdAfterCancellation(); },
                        "Commit created and verified after cancellation." },
        TextCase { "Amended", [] { return CommitOutcomeText::amended(); }, "Last commit amended." },
        TextCase { "MergeCommitCreated", [] { return CommitOutcomeText::mergeCommitCreated(); },
            "Merge commit created and both parents verified." },
        TextCase { "Created", [] { return CommitOutcomeText::created(); }, "Commit created from staged content." },
        TextCase { "Rejected", [] { return CommitOutcomeText::rejected(); },
            "Git rejected the commit. Check the hook or signing output below. Your message and original index are "
            "kept." },
        TextCase { "NotSignedCommit",
            [] {
                return CommitOutcomeText::notSigned("commit", CommitSigning::OpenPgp, CommitOutcomeText::commitKept());
            },
            "Git could not sign the commit with your GPG key. Check that gpg and its agent can sign outside Orvo. "
            "Your message and staged changes are kept." },
        TextCase { "NotSignedRebase",
            [] {
                return CommitOutcomeText::notSigned("commit", CommitSigning::Ssh, CommitOutcomeText::rebaseStopped());
            },
            "Git could not sign the commit with your SSH key. A key with a passphrase has to be in an ssh-agent the "
            "signing program reaches. The rebase stopped: continue it once the key can sign, or abort it." },
        TextCase { "ShallowAmend", [] { return CommitOutcomeText::shallowAmend(); },
            "The commit before the last one is not in this shallow clone, so amending would write the last commit "
            "anew without its older history. Fetch the full history in Git first." },
        TextCase { "CanceledWithoutCommit", [] { return CommitOutcomeText::canceledWithoutCommit(); },
            "Commit canceled; verification found no new commit. Your message and original index are kept." },
        TextCase { "OutcomeUncertain", [] { return CommitOutcomeText::outcomeUncertain(); },
            "The commit outcome is uncertain. Review HEAD and staged content before trying again." },
        TextCase { "NotVerified", [] { return CommitOutcomeText::notVerified(); },
            "Git stopped, and the commit outcome could not be verified. Refresh and review HEAD before trying "
            "again." },
        TextCase { "ChangedBeforeSynchronized", [] { return CommitOutcomeText::changedBeforeSynchronized(); },
            "A commit was created, but the repository changed before its index could be synchronized. Review it "
            "before continuing." },
        TextCase { "NotSynchronized", [] { return CommitOutcomeText::notSynchronized(); },
            "The commit was created, but its index could not be synchronized. Review it before continuing." },
        TextCase { "StoppedBeforeResult", [] { return CommitOutcomeText::stoppedBeforeResult(); },
            "Git stopped before returning a complete result." },
        TextCase { "RebaseStoppedBeforeChange", [] { return RebaseText::stoppedBeforeChange(); },
            "The rebase was stopped before anything changed." },
        TextCase { "RebaseUnexpectedState", [] { return RebaseText::unexpectedState(); },
            "The rebase ended in a state Orvo did not expect. Review the branch and working files in your Git tools "
            "before continuing." }),
    Orvo::Tests::CaseName());

class IndexSentences : public Orvo::Tests::TextCaseTest { };

TEST_P(IndexSentences, AreExact)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(WriteOutcome, IndexSentences,
    testing::Values(TextCase { "StageLines", [] { return IndexOutcomeText::taken(PatchAction::Stage, true); },
                        "Lines staged; the rest of the file is unchanged." },
        TextCase { "UnstageHunk", [] { return IndexOutcomeText::taken(PatchAction::Unstage, false); },
            "Hunk unstaged; the working file is kept." },
        TextCase { "DiscardHunk", [] { return IndexOutcomeText::taken(PatchAction::Discard, false); },
            "Hunk discarded; the rest of the file and what is staged are kept." },
        TextCase { "StageLinesNotTaken", [] { return IndexOutcomeText::notTaken(PatchAction::Stage, true); },
            "Git could not apply those lines to the index; the file changed since its diff was shown. Refresh and "
            "try again." },
        TextCase { "DiscardHunkNotTaken", [] { return IndexOutcomeText::notTaken(PatchAction::Discard, false); },
            "Git could not take that hunk out of the working file; the file changed since its diff was shown. "
            "Refresh and try again." },
        TextCase { "SubmoduleChangesKept", [] { return IndexOutcomeText::submoduleChangesKept("lib, vendor/x"); },
            "Submodules with changes of their own: lib, vendor/x. Open each to discard them there; nothing was "
            "discarded." },
        TextCase { "SubmoduleChangesNotStaged",
            [] { return IndexOutcomeText::submoduleChangesNotStaged("lib, vendor/x"); },
            "Only files inside these submodules changed: lib, vendor/x. Open each to stage and commit them there; "
            "the original index is unchanged." },
        TextCase { "UntrackedInTheWay", [] { return IndexOutcomeText::untrackedInTheWay("a.txt, b.txt"); },
            "Untracked files are where a discarded file comes back: a.txt, b.txt. Git would delete them; move or "
            "delete them first. Nothing was discarded." },
        TextCase { "RepositoriesKept", [] { return IndexOutcomeText::repositoriesKept("nested"); },
            "Folders that are Git repositories of their own: nested. Orvo does not delete a repository; nothing was "
            "discarded." },
        TextCase { "WholeFilesStaged", [] { return IndexOutcomeText::wholeFilesStaged(); },
            "Selected whole files staged. Review the staged result before committing." },
        TextCase { "FilesUnstaged", [] { return IndexOutcomeText::filesUnstaged(); },
            "Selected files unstaged; working files kept." },
        TextCase { "FilesNotUpdated", [] { return IndexOutcomeText::filesNotUpdated(); },
            "Git could not update the selected files. The original index is unchanged." },
        TextCase { "AttributesNotVerified", [] { return IndexOutcomeText::attributesNotVerified(); },
            "Git could not verify the selected file attributes. Refresh before trying again." },
        TextCase { "LfsNotSetUp", [] { return IndexOutcomeText::lfsNotSetUp(); },
            "Git LFS is not set up for Git, so Git would stage these files themselves instead of their pointers. "
            "Install Git LFS if it is missing, run git lfs install, then stage them again." },
        TextCase { "NestedRepository", [] { return IndexOutcomeText::nestedRepository(); },
            "A folder that is a repository of its own is staged only as a submodule .gitmodules lists. The original "
            "index is unchanged." }),
    Orvo::Tests::CaseName());

class SessionSentences : public Orvo::Tests::TextCaseTest { };

TEST_P(SessionSentences, AreExact)
{
    check();
}

INSTANTIATE_TEST_SUITE_P(WriteOutcome, SessionSentences,
    testing::Values(TextCase { "PathUnavailable", [] { return SessionText::error(RepositoryError::PathUnavailable); },
                        "This folder is no longer available. Open an existing local folder." },
        TextCase { "NotRepository", [] { return SessionText::error(RepositoryError::NotRepository); },
            "This folder is not a Git repository. Choose an existing working copy." },
        TextCase { "UnsafeDirectory", [] { return SessionText::error(RepositoryError::UnsafeDirectory); },
            "Git does not trust this folder's ownership. Review it in your Git tools, then refresh." },
        TextCase { "BareRepository", [] { return SessionText::error(RepositoryError::BareRepository); },
            "Bare repositories have no working tree and are not supported. Open a working copy." },
        TextCase { "GitMissing", [] { return SessionText::error(RepositoryError::GitMissing); },
            "Git could not be found. Install Git 2.43 or newer, or choose the git you have in Settings → Git." },
        TextCase { "GitTooOld", [] { return SessionText::error(RepositoryError::GitTooOld); },
            "This Git version is too old. Install Git 2.43 or newer, or choose a newer git in Settings → Git." },
        TextCase { "InvalidGitVersion", [] { return SessionText::error(RepositoryError::InvalidGitVersion); },
            "The Git version could not be recognized. Check your Git installation." },
        TextCase { "OutputTooLarge", [] { return SessionText::error(RepositoryError::OutputTooLarge); },
            "This repository returned too much data to display safely. Narrow its untracked files using your Git "
            "tools, then refresh." },
        TextCase { "ChangedDuringRead", [] { return SessionText::error(RepositoryError::ChangedDuringRead); },
            "The repository changed while it was being read. Wait for the other Git operation, then refresh." },
        TextCase { "ReadFailed", [] { return SessionText::error(RepositoryError::ReadFailed); },
            "Git could not read this repository. Check folder access and Git configuration, then refresh." },
        TextCase { "CommitMessageInvalid", [] { return WriteText::commitMessageInvalid(); },
            "Enter a commit message of at most 64 KB without NUL characters." },
        TextCase { "MergeMessageInvalid", [] { return WriteText::mergeMessageInvalid(); },
            "Enter a merge commit message of at most 64 KB without NUL characters." },
        TextCase { "SelectionTooLarge", [] { return WriteText::selectionTooLarge(); },
            "Select files before updating the index; the selection must fit within 16 MB of path data." }),
    Orvo::Tests::CaseName());

} // namespace

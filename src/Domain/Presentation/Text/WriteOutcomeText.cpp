/*
 * Supplies the wording for how a write to the repository ended or why it was refused. Fixed
 * sentences come from a macro, and a few builders add paths, names or a branch. Several texts are
 * pieces, not whole sentences: headings end in a colon for pathList(), some sentences begin with a
 * space so that they can follow another, and resolved() returns a lead without a period. Keep
 * these edges when changing a text, or the joined result loses its spacing or punctuation.
 */
#include "Domain/Presentation/Text/WriteOutcomeText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::WriteOutcomeText {

// The static inside gives each function a single QString that lives until the program ends, so
// returning it by reference is valid. Commas within the quoted text do not split the macro's
// arguments.
#define ORVO_FIXED_TEXT(name, literal)                                                                                 \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// This heading and the two after it carry no line break, because pathList() adds it. Further down,
// finalStatusUnread and passphraseWindowOpen start with a space, since they are appended to
// another sentence. Texts saying that the original index is unchanged state a fact the caller must
// have made sure of: operationCanceled does not fit a stop after git had changed files, which is
// what stoppedAfterChanges is for.
ORVO_FIXED_TEXT(workingFilesPutBack, "Working files put back as they were:")
ORVO_FIXED_TEXT(workingFilesLeft, "Working files left as they are:")
ORVO_FIXED_TEXT(workingFilesMergeLeft, "Working files the merge left changed:")
ORVO_FIXED_TEXT(stateUnavailable,
    "This operation is unavailable for the current repository state. Review the repository warning and pending merge.")
ORVO_FIXED_TEXT(changedOutside,
    "The branch or staged content changed outside Orvo. Review the refreshed status before trying again.")
ORVO_FIXED_TEXT(identityMissing,
    "Git needs an author and committer identity. Configure user.name and user.email, then refresh. Your message is "
    "kept.")
ORVO_FIXED_TEXT(
    identityChanged, "The Git identity changed. Review the refreshed author and committer before committing.")
ORVO_FIXED_TEXT(stoppedAfterChanges,
    "The operation was stopped after Git had already changed files, and nothing was undone. Review the refreshed "
    "status before going on.")
ORVO_FIXED_TEXT(finalStatusUnread, " The final status could not be read; refresh before continuing.")
ORVO_FIXED_TEXT(
    passphraseWindowOpen, " If a window still asks for your key's passphrase, close it: nothing waits for it any more.")
ORVO_FIXED_TEXT(interrupted, "The operation was interrupted. Review the refreshed repository before trying again.")
ORVO_FIXED_TEXT(unverified, "The operation could not be verified. Review the refreshed repository before trying again.")
ORVO_FIXED_TEXT(indexNotVerified, "The updated index could not be verified. The original index is unchanged.")
ORVO_FIXED_TEXT(changedDuringOperation,
    "The repository changed during this operation. Its original index was kept. Refresh and review the changes.")
ORVO_FIXED_TEXT(indexLocked,
    "The Git index is locked. If a Git program is still running, wait for it to finish; if none is, an interrupted "
    "one left index.lock in the repository's Git folder: remove that file, then try again. Orvo never removes it on "
    "its own.")
ORVO_FIXED_TEXT(synchronizationUnavailable, "Synchronization is unavailable.")
ORVO_FIXED_TEXT(unknownOperation, "Unknown write operation.")
ORVO_FIXED_TEXT(operationCanceled, "Operation canceled. The original index is unchanged.")
ORVO_FIXED_TEXT(tooMuchOutput,
    "Git produced too much output. The original index is unchanged; review your Git tools before retrying.")
ORVO_FIXED_TEXT(
    couldNotComplete, "Git could not complete this operation. Check folder access and repository state, then refresh.")
ORVO_FIXED_TEXT(mergeConflictsLeft, "Resolve and stage every conflicted file before finishing the merge.")
ORVO_FIXED_TEXT(rebaseConflictsLeft, "Resolve and mark every conflicted file as resolved before continuing the rebase.")
ORVO_FIXED_TEXT(changesBeforeRevert, "Commit or stash your changes before reverting a commit.")
ORVO_FIXED_TEXT(changesBeforeCherryPick, "Commit or stash your changes before cherry-picking a commit.")
ORVO_FIXED_TEXT(noBranchToMerge, "Switch to a branch before merging into it.")
ORVO_FIXED_TEXT(changesBeforeMerge, "Merge needs a clean working tree and index. Commit or stash your changes first.")
ORVO_FIXED_TEXT(noBranchToRebase, "Switch to the branch you want to rebase first.")
ORVO_FIXED_TEXT(
    changesBeforeRebase, "A rebase needs a clean working tree and index. Commit or stash your changes first.")
ORVO_FIXED_TEXT(noCommitToStash, "Make the first commit before stashing.")
ORVO_FIXED_TEXT(nothingToStash, "There is nothing to stash: the working tree is clean.")
ORVO_FIXED_TEXT(onlySubmodulesToStash,
    "Nothing to stash: only submodules changed, and a stash does not keep what a submodule has checked out or "
    "changed. Commit or update the submodules instead.")

#undef ORVO_FIXED_TEXT

QString recoveryIndex(const QString& path)
{
    return QStringLiteral("Recovery index: ") + path;
}

QString pathList(const QString& heading, const QStringList& paths)
{
    // Without paths the heading is left out as well, so no heading ever stands over an empty list.
    if (paths.isEmpty())
        return {};
    // At most 20 paths are written out: 23 give 20 lines and "… and 3 more", while exactly 20 give
    // no last line.
    constexpr qsizetype listed = 20;
    // Each path gets its own line, as a path may itself contain commas or spaces.
    QString text = heading + u'\n' + paths.mid(0, listed).join(u'\n');
    // arg() is applied to this literal alone and not to the joined text, so a path that happens to
    // contain "%1" stays as it is.
    if (paths.size() > listed)
        text += QStringLiteral("\n\u2026 and %1 more").arg(Counted::grouped(paths.size() - listed));
    return text;
}

// Left without a period so that resolvedAndStaged(), resolvedSideTaken() or sameAsBase() can
// finish the sentence.
QString resolved(const QString& displayPath)
{
    return displayPath + QStringLiteral(" is resolved");
}

// The action opens the sentence, so it needs a capital and must fit before "would", as in
// "Finishing the merge would commit conflict markers in a.txt". The names arrive already joined.
QString markersLeft(const QString& action, const QString& names)
{
    return action + QStringLiteral(" would commit conflict markers in ") + names
        + QStringLiteral(". Mark the file as unresolved and resolve it again.");
}

// The lead "a.txt is resolved" becomes "a.txt is resolved and staged."
QString resolvedAndStaged(const QString& lead)
{
    return lead + QStringLiteral(" and staged.");
}

// Only closes the lead and, unlike resolvedAndStaged(), says nothing about staging.
QString resolvedSideTaken(const QString& lead)
{
    return lead + QLatin1Char('.');
}

// For a file whose resolution equals the base there is no difference to stage, and saying so
// explains why it is missing from the staged files. With the base "main" the lead is followed by
// "It is the same as on main".
QString sameAsBase(const QString& lead, const QString& base)
{
    return lead + QStringLiteral(". It is the same as on ") + base
        + QStringLiteral(", so there is nothing to stage for it.");
}

} // namespace Orvo::Domain::WriteOutcomeText

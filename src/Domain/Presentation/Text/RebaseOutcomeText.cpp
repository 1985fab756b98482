/*
 * Supplies the sentences a rebase reports when Git refuses a step, is interrupted, or ends in a
 * way that needs the user's attention. Fixed sentences are generated by a macro and returned by
 * reference; those that carry a branch, step or file list are assembled on call. The interruption
 * sentences differ by how far Git had got, and each promises a particular effect of Continue or
 * Abort. The caller must therefore establish that state before choosing one.
 */
#include "Domain/Presentation/Text/RebaseOutcomeText.h"

namespace Orvo::Domain::RebaseOutcomeText {

// Expands to an accessor whose string is built on the first call and then shared, so the returned
// reference stays valid until static objects are destroyed at exit. The text must be a string
// literal for QStringLiteral. The macro is undefined after its last use to keep it out of the code
// below.
#define ORVO_REBASE_TEXT(name, literal)                                                                                \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// Assembled on call since it names two refs. The order matters: the branch being rebased comes
// first, then the one it already contains.
QString alreadyContains(const QString& branch, const QString& onto)
{
    return branch + QStringLiteral(" already contains ") + onto + QStringLiteral(". Nothing was rebased.");
}

// This and the next sentences take no arguments. Where Git's own output explains a refusal, they
// send the user to Details and do not guess the reason.
ORVO_REBASE_TEXT(ontoMissing, "The commit to rebase onto is no longer available. Review the branches and try again.")
ORVO_REBASE_TEXT(notStarted, "Git did not start the rebase. Review Details for its reason.")
ORVO_REBASE_TEXT(notContinued, "Git did not continue the rebase. Review Details for its reason.")
ORVO_REBASE_TEXT(notSkipped, "Git did not skip the commit. Review Details for its reason.")
ORVO_REBASE_TEXT(stopUnstaged,
    "Git continues the rebase only once every change is staged. Stage or discard the changes that are not staged, "
    "then continue.")
ORVO_REBASE_TEXT(planStale, "The branch no longer has exactly the commits the plan lists. Refresh and try again.")
ORVO_REBASE_TEXT(foldPlanChanged,
    "Git could not fold this commit into the one before it, and its plan was changed in a terminal since. Finish the "
    "rebase there, or Abort puts the branch back as it was.")
ORVO_REBASE_TEXT(foldRepeatsMessage,
    "Git could not fold this commit into the one before it, and folding it again adds its message a second time. In "
    "a terminal, run git commit --amend --no-edit if changes are staged, then git rebase --continue, and delete the "
    "repeated message in the editor Git opens; or Abort puts the branch back as it was.")
ORVO_REBASE_TEXT(foldNeedsStaged,
    "Git folds only staged changes into the commit before. Stage or discard the changes that are not staged, then "
    "continue.")
ORVO_REBASE_TEXT(skipFoldsAgain,
    "Git could not fold this commit into the one before it, and skipping it would fold it again from the plan. "
    "Continue folds it, or Abort puts the branch back as it was.")
ORVO_REBASE_TEXT(editStopUnstaged,
    "Git continues an edit stop only once every change is staged. Stage the changes that are not staged, then "
    "continue.")
ORVO_REBASE_TEXT(amendLeftUnstaged,
    "Changes that are not staged were made while the commit was amended, as a hook may make them. Git continues an "
    "edit stop only once every change is staged: stage or discard them, then continue.")
ORVO_REBASE_TEXT(unverified,
    "The rebase stopped or finished, but its outcome could not be verified. Review the branch in your Git tools "
    "before continuing.")
ORVO_REBASE_TEXT(abortNotVerified,
    "The rebase abort could not be verified. Review the branch and working files in your Git tools before "
    "continuing.")

#undef ORVO_REBASE_TEXT

QString interruptedAt(const QString& step)
{
    // The step text is placed mid-sentence, so it must start in lower case and carry no full stop:
    // "commit 2 of 3" gives "before Git applied commit 2 of 3. Continue applies it again."
    return QStringLiteral("The rebase was interrupted before Git applied ") + step
        + QStringLiteral(". Continue applies it again.");
}

// The entries are ready-made phrases, joined unchanged: "abc1234" and "def5678's message" read
// "abc1234, def5678's message". At least one is needed for the claim to hold. The reflog is
// mentioned because the branch has already moved, so that is where the earlier commits can still
// be found.
QString planIncomplete(const QStringList& missing)
{
    return QStringLiteral("The rebase ended, but its result lacks part of its plan: ")
        + missing.join(QStringLiteral(", "))
        + QStringLiteral(". Review the branch in your Git tools before continuing; its reflog still holds the commits "
                         "from before the rebase.");
}

// For an interruption inside a step, where the files named must be moved away before Continue can
// apply the commit again. That is why, unlike the other interruption sentences, it takes a file
// list and offers Abort as the way out.
QString interruptedBeside(const QString& step, const QStringList& files)
{
    return QStringLiteral("The rebase was interrupted while Git applied ") + step
        + QStringLiteral(", and these files hold changes Git did not make: ") + files.join(QStringLiteral(", "))
        + QStringLiteral(". Move them out of the working tree, then continue to apply that commit again; or Abort puts "
                         "the branch back as it was.");
}

// Recommends Abort and not Continue: the branch has not moved, so there is no progress to resume,
// just Git's setup to clear before a new attempt.
QString notBegun(const QString& branch)
{
    return QStringLiteral("Git was stopped before it began the rebase: ") + branch
        + QStringLiteral(" still holds its own commits, as before. Abort clears what Git had set up, then rebase "
                         "again.");
}

// The counterpart of interruptedAt: here the step is already complete, so Continue moves on and
// does not apply it a second time. Mixing the two up would tell the user the wrong thing about
// that commit.
QString interruptedAfter(const QString& step)
{
    return QStringLiteral("The rebase was interrupted after Git applied ") + step
        + QStringLiteral(". Continue goes on with the rest of the rebase.");
}

// The branch is already at its final commits, so Continue is offered just to clear what Git left
// behind. The branch name opens the sentence and is shown as given.
QString finishedNotCleared(const QString& branch)
{
    return branch
        + QStringLiteral(" already holds the rebased commits: Git was stopped before it removed its rebase state. "
                         "Continue finishes the rebase.");
}

// Here Git declined the step by itself and was not interrupted. The paths are joined with ", " and
// need at least one entry, or the colon would introduce nothing.
QString stepBlocked(const QStringList& files)
{
    return QStringLiteral("Git did not apply the next commit: it would overwrite these files in the working tree: ")
        + files.join(QStringLiteral(", ")) + QStringLiteral(". Move them out of the way, then continue.");
}

} // namespace Orvo::Domain::RebaseOutcomeText

/*
 * Builds the sentences, titles and button labels for a cherry-pick or a revert from shared
 * templates. The functions that take an operation get its wording, directly or through another
 * helper, from one test, so the two commands differ in a few words and not in separate sentence
 * sets. Counts are worded by Counted, and signing failures go through CommitOutcomeText. No state
 * is kept: results depend on the arguments alone.
 */
#include "Domain/Presentation/Text/PickText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/CommitOutcomeText.h"

namespace Orvo::Domain::PickText {

namespace {

// The one place that tells the two commands apart. Everything but CherryPick falls to the revert
// side, so an operation that is neither still yields revert words, and callers must check the
// operation beforehand.
bool picks(RepositoryOperation operation)
{
    return operation == RepositoryOperation::CherryPick;
}

// Lower-case form for use inside a sentence. It serves both as a noun ("finish the revert") and as
// a verb ("Git could not revert the commit"), so a replacement word has to fit both uses.
QString word(RepositoryOperation operation)
{
    return picks(operation) ? QStringLiteral("cherry-pick") : QStringLiteral("revert");
}

// Kept apart from the lower-case form because it opens a sentence or title.
QString capitalised(RepositoryOperation operation)
{
    return picks(operation) ? QStringLiteral("Cherry-pick") : QStringLiteral("Revert");
}

} // namespace

QString inProgress(RepositoryOperation operation)
{
    return capitalised(operation) + QStringLiteral(" in progress");
}

// The name is inserted twice and the verb follows the operation: a cherry-pick would "apply" every
// file the commit holds, a revert would "undo" them. The reason is that a commit whose parent is
// absent looks to Git like a first commit, whose change is its whole content.
QString shallowBoundary(RepositoryOperation operation, const QString& name)
{
    return QStringLiteral("The commit before ") + name
        + QStringLiteral(" is not in this shallow clone, so Git would take ") + name
        + QStringLiteral(" for a first commit and ")
        + (picks(operation) ? QStringLiteral("apply") : QStringLiteral("undo"))
        + QStringLiteral(" every file it holds instead of its change. Fetch the full history in Git first.");
}

// Also used by the banner, so the view is called the same thing wherever the user is sent to it.
QString viewName(RepositoryOperation operation)
{
    return word(operation) + QStringLiteral(" view");
}

QString banner(RepositoryOperation operation, int conflicted)
{
    // The text from Counted::inConflict has to be a full sentence, since the part added after it
    // starts with a space and a capital letter. A count of zero or less takes the resolved wording
    // below.
    if (conflicted > 0)
        return Counted::inConflict(conflicted) + QStringLiteral(" Conflicts are resolved in the ") + viewName(operation)
            + QStringLiteral(", not here.");
    return QStringLiteral("Every conflict is resolved. Finish the ") + word(operation) + QStringLiteral(" in the ")
        + viewName(operation) + QLatin1Char('.');
}

// Same split on the count as the banner, but worded for a reader already in the view: it tells
// them to resolve and finish there and does not point them elsewhere.
QString viewLine(RepositoryOperation operation, int conflicted)
{
    if (conflicted > 0)
        return Counted::inConflict(conflicted) + QStringLiteral(" Resolve each, then finish the ") + word(operation)
            + QLatin1Char('.');
    return QStringLiteral("Every conflict is resolved. Finish the ") + word(operation)
        + QStringLiteral(" to commit it.");
}

QString change(RepositoryOperation operation)
{
    return QStringLiteral("the ") + word(operation);
}

QString sideName(RepositoryOperation operation, const QString& shortId)
{
    return QStringLiteral("the ") + word(operation) + QStringLiteral(" of ") + shortId;
}

QString stopped(RepositoryOperation operation, const QString& commit, int conflictedFiles)
{
    // With CherryPick, "abc1234" and 1 the end reads "Resolve it, then finish the cherry-pick.";
    // with 2 it reads "Resolve them". Just the exact count 1 selects the singular pronoun. The
    // opening verb form is spelled out here because neither word helper yields an "-ing" form.
    return (picks(operation) ? QStringLiteral("Cherry-picking ") : QStringLiteral("Reverting ")) + commit
        + QStringLiteral(" stopped at ") + Counted::of(conflictedFiles, QStringLiteral("conflicted file"))
        + QStringLiteral(". Resolve ") + (conflictedFiles == 1 ? QStringLiteral("it") : QStringLiteral("them"))
        + QStringLiteral(", then finish the ") + word(operation) + QLatin1Char('.');
}

QString finishAction(RepositoryOperation operation)
{
    return QStringLiteral("Finish ") + word(operation);
}

QString finishHint(RepositoryOperation operation)
{
    return QStringLiteral("Finishing commits the ") + word(operation)
        + QStringLiteral(" with the message Git prepared for it.");
}

// The closing ellipsis marks a command that asks before it acts. The confirming label further down
// has none, as pressing that one carries the abort out.
QString abortAction(RepositoryOperation operation)
{
    return QStringLiteral("Abort ") + word(operation) + QStringLiteral("…");
}

QString abortTitle(RepositoryOperation operation)
{
    return QStringLiteral("Abort this ") + word(operation) + QLatin1Char('?');
}

// States both effects of an abort, the restored branch and the lost resolutions, so the user knows
// the cost before confirming.
QString abortQuestion(RepositoryOperation operation)
{
    return QStringLiteral("Git puts the branch and its files back as they were before the ") + word(operation)
        + QStringLiteral(". Resolutions made so far are discarded.");
}

QString keepAction(RepositoryOperation operation)
{
    return QStringLiteral("Keep ") + word(operation);
}

// Repeats the words of the abort title without its question mark, so the button visibly answers
// the question asked. Change the two together.
QString confirmAbortAction(RepositoryOperation operation)
{
    return QStringLiteral("Abort this ") + word(operation);
}

QString finishing(RepositoryOperation operation)
{
    return QStringLiteral("Finishing the ") + word(operation) + QStringLiteral("…");
}

QString aborting(RepositoryOperation operation)
{
    return QStringLiteral("Aborting the ") + word(operation) + QStringLiteral(" and verifying the result…");
}

QString conflictsLeft(RepositoryOperation operation)
{
    return QStringLiteral("Resolve and stage every conflicted file before finishing the ") + word(operation)
        + QLatin1Char('.');
}

// The first id is the commit that was picked or reverted, the second the commit that resulted. For
// a revert of abc1234 that made def5678: "Revert of abc1234 finished: the new commit def5678
// undoes it." Swapping the arguments would still compile, since both are strings.
QString finished(RepositoryOperation operation, const QString& picked, const QString& created)
{
    return capitalised(operation) + QStringLiteral(" of ") + picked + QStringLiteral(" finished: the new commit ")
        + created + (picks(operation) ? QStringLiteral(" applies it.") : QStringLiteral(" undoes it."));
}

// The operation word acts as the verb here, giving "Git could not cherry-pick the commit."
QString failed(RepositoryOperation operation)
{
    return QStringLiteral("Git could not ") + word(operation)
        + QStringLiteral(" the commit. Review the details below.");
}

QString interrupted(RepositoryOperation operation)
{
    return QStringLiteral("The ") + word(operation) + QStringLiteral(" was interrupted before anything changed.");
}

QString notFinished(RepositoryOperation operation)
{
    return QStringLiteral("Git could not finish the ") + word(operation)
        + QStringLiteral(". Review the details below.");
}

QString notVerified(RepositoryOperation operation)
{
    return QStringLiteral("The ") + word(operation)
        + QStringLiteral(" could not be verified. Review the current branch and working files before continuing.");
}

// Without a branch name the sentence speaks of "HEAD" instead. The fallback covers an absent value
// alone; a present but empty string is used as it is.
QString aborted(RepositoryOperation operation, const std::optional<QString>& branch)
{
    return capitalised(operation) + QStringLiteral(" aborted. ") + branch.value_or(QStringLiteral("HEAD"))
        + QStringLiteral(" is back where it was.");
}

QString abortNotVerified(RepositoryOperation operation)
{
    return QStringLiteral("Aborting the ") + word(operation)
        + QStringLiteral(" could not be verified. Refresh and review the current branch before continuing.");
}

// CommitOutcomeText words the signing failure itself; this function adds what the user can do
// next. That last sentence holds just while the operation is still in progress, so use the
// unchanged variant once the change has been taken back.
QString notSigned(RepositoryOperation operation, CommitSigning signing)
{
    return CommitOutcomeText::notSigned(QStringLiteral("commit"), signing,
        QStringLiteral("The ") + word(operation)
            + QStringLiteral(" is ready: finish it once the key can sign, or abort it."));
}

// For a refusal that leaves the operation in progress, so finishing and aborting are both offered.
QString hookRefused(RepositoryOperation operation)
{
    return QStringLiteral("The prepare-commit-msg hook refused the commit. The ") + word(operation)
        + QStringLiteral(" is ready: finish it once the hook allows it, or abort it.");
}

// Takes no operation because nothing remains to finish or abort, and the sentence is the same for
// a cherry-pick and a revert.
QString hookRefusedUnchanged()
{
    return QStringLiteral("The prepare-commit-msg hook refused the commit. Nothing was changed.");
}

// Shares the signing wording with notSigned and differs in its closing sentence, which reports
// that there is nothing left to continue.
QString notSignedUnchanged(CommitSigning signing)
{
    return CommitOutcomeText::notSigned(QStringLiteral("commit"), signing, QStringLiteral("Nothing was changed."));
}

QString commitGone()
{
    return QStringLiteral("This commit is no longer available. Refresh the history and choose it again.");
}

} // namespace Orvo::Domain::PickText

/*
 * Words the question, refusals and results of reverting one commit. title() shortens the full id
 * it is given, while the other functions insert their commit text as it comes. The stopped message
 * is left to PickText.
 */
#include "Domain/Presentation/Text/RevertText.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/PickText.h"

namespace Orvo::Domain::RevertText {

QString title(const QString& commitId)
{
    return QStringLiteral("Revert commit ") + GitObjectId::shortId(commitId, 7) + QLatin1Char('?');
}

QString question(const std::optional<QString>& branch, const QString& subject)
{
    // The fallback applies when no branch is passed; an empty branch name would be inserted as it
    // is and leave a gap.
    return QStringLiteral("A new commit on top of ") + branch.value_or(QStringLiteral("the current commit"))
        + QStringLiteral(" undoes “") + subject + QStringLiteral("”. The commit itself stays in the history.");
}

QString alreadyUndone(const QString& commit)
{
    return QStringLiteral("Nothing to revert: the changes of ") + commit + QStringLiteral(" are already undone here.");
}

QString reverted(const QString& commit, const QString& newCommit)
{
    return QStringLiteral("Commit ") + commit + QStringLiteral(" reverted: the new commit ") + newCommit
        + QStringLiteral(" undoes it.");
}

QString mergeCommit()
{
    return QStringLiteral(
        "Reverting a merge commit is not supported. Choose one of the commits it brought in instead.");
}

QString stopped(const QString& commit, int conflictedFiles)
{
    // Passing the operation lets the shared function word this stop as a revert.
    return PickText::stopped(RepositoryOperation::Revert, commit, conflictedFiles);
}

} // namespace Orvo::Domain::RevertText

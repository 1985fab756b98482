/*
 * Words the cherry-pick dialog, its refusals and its results. Question and refusal share one
 * fallback for a missing branch, and the text for a stop at conflicts comes from PickText.
 */
#include "Domain/Presentation/Text/CherryPickText.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/PickText.h"

namespace Orvo::Domain::CherryPickText {

namespace {

QString branchOrCommit(const std::optional<QString>& branch)
{
    return branch.value_or(QStringLiteral("the current commit"));
}

} // namespace

QString title(const QString& commitId)
{
    // Shortens the full id itself; the other functions insert the commit text as they receive it.
    return QStringLiteral("Cherry-pick commit ") + GitObjectId::shortId(commitId, 7) + QLatin1Char('?');
}

QString question(const std::optional<QString>& branch, const QString& subject)
{
    return QStringLiteral("A new commit on top of ") + branchOrCommit(branch) + QStringLiteral(" applies “") + subject
        + QStringLiteral("” again. The original commit stays where it is.");
}

// The commit can be in the history while a later revert has undone its changes, which is why the
// advice is to revert that revert.
QString alreadyOnBranch(const QString& shortId, const std::optional<QString>& branch)
{
    return QStringLiteral("Commit ") + shortId + QStringLiteral(" is already on ") + branchOrCommit(branch)
        + QStringLiteral(". To bring back a reverted commit, revert its revert.");
}

// Here the changes are present already, though the commit itself need not be on the branch.
QString nothingToApply(const QString& commit)
{
    return QStringLiteral("Nothing to apply: the changes of ") + commit + QStringLiteral(" are already here.");
}

QString picked(const QString& commit, const QString& newCommit)
{
    return QStringLiteral("Commit ") + commit + QStringLiteral(" cherry-picked: the new commit ") + newCommit
        + QStringLiteral(" applies it.");
}

QString mergeCommit()
{
    return QStringLiteral(
        "Cherry-picking a merge commit is not supported. Choose one of the commits it brought in instead.");
}

QString stopped(const QString& commit, int conflictedFiles)
{
    // Passes the operation along so that the shared wording can name a cherry-pick.
    return PickText::stopped(RepositoryOperation::CherryPick, commit, conflictedFiles);
}

} // namespace Orvo::Domain::CherryPickText

/*
 * Builds the sentences shown after a branch action succeeds, is refused or is interrupted. Each
 * function only joins fixed text with its arguments; names and ids are inserted as given, neither
 * checked nor shortened.
 */
#include "Domain/Presentation/Text/BranchOutcomeText.h"

namespace Orvo::Domain::BranchOutcomeText {

QString nameTaken(const QString& name)
{
    return QStringLiteral("A branch named ") + name
        + QStringLiteral(" already exists. Choose another name or switch to it.");
}

// For a branch that was also checked out; created is for one that was not.
QString createdAndOn(const QString& name)
{
    return QStringLiteral("Branch ") + name + QStringLiteral(" created. You are now on it.");
}

QString switched(const QString& name)
{
    return QStringLiteral("Switched to ") + name + QLatin1Char('.');
}

QString renamed(const QString& oldName, const QString& newName)
{
    return QStringLiteral("Branch ") + oldName + QStringLiteral(" renamed to ") + newName + QLatin1Char('.');
}

QString created(const QString& name, const std::optional<QString>& current)
{
    // Without a current branch, as with a detached HEAD, the sentence ends "You are still on the
    // current commit."
    return QStringLiteral("Branch ") + name + QStringLiteral(" created. You are still on ")
        + current.value_or(QStringLiteral("the current commit")) + QLatin1Char('.');
}

QString deleteCurrent(const QString& name)
{
    return QStringLiteral("Switch to another branch before deleting ") + name + QLatin1Char('.');
}

// The id is part of the message because the branch name no longer leads to the commit; a new
// branch can be made from it.
QString deleted(const QString& name, const QString& id)
{
    return QStringLiteral("Branch ") + name + QStringLiteral(" deleted. It pointed at ") + id + QLatin1Char('.');
}

QString deleteInterrupted(const QString& name)
{
    return QStringLiteral("Deleting the branch was interrupted; ") + name + QStringLiteral(" is unchanged.");
}

// Warns that commits may be lost, whereas deleteCurrent and inOtherWorktree name a step to take
// first.
QString notFullyMerged(const QString& name)
{
    return QStringLiteral("Branch ") + name
        + QStringLiteral(" is not fully merged. Removing it discards commits that exist on no other branch.");
}

QString inOtherWorktree(const QString& name)
{
    return QStringLiteral("Branch ") + name
        + QStringLiteral(" is checked out in another worktree. Remove that worktree first.");
}

QString detached(const QString& id)
{
    return QStringLiteral("Now at ") + id + QStringLiteral(", not on a branch.");
}

} // namespace Orvo::Domain::BranchOutcomeText

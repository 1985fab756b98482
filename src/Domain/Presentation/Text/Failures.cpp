/*
 * Turns a subject and a verb phrase into the message for a read or write that did not succeed. The
 * functions all go through sentence(), so the shared wording and the advice to refresh change in
 * one place. The fixed messages are kept in function-local statics, which C++ initializes once
 * even when several threads make the first call. The message that carries a branch name is built
 * at each call and returned by value.
 */
#include "Domain/Presentation/Text/Failures.h"

namespace Orvo::Domain::Failures {

namespace {

// The verb is what follows "could not ", without a period: a passive such as "be read" or a plain
// verb such as "start". "Branches" and "be read" give "Branches could not be read. Refresh and try
// again." As "could not" fits singular and plural alike, the subject may be either.
QString sentence(const QString& subject, const QString& verb)
{
    return subject + QLatin1String(" could not ") + verb + QLatin1String(". Refresh and try again.");
}

} // namespace

const QString& listNotRead()
{
    // The static keeps the returned reference valid after the call; a reference to an ordinary
    // local would dangle. The fixed messages below follow the same pattern.
    static const QString text = sentence(QStringLiteral("The list"), QStringLiteral("be read"));
    return text;
}

const QString& detailsNotRead()
{
    static const QString text = sentence(QStringLiteral("The repository's details"), QStringLiteral("be read"));
    return text;
}

const QString& branchesNotRead()
{
    static const QString text = sentence(QStringLiteral("Branches"), QStringLiteral("be read"));
    return text;
}

const QString& branchNotCreated()
{
    static const QString text = sentence(QStringLiteral("The branch"), QStringLiteral("be created"));
    return text;
}

const QString& branchNotDeleted()
{
    static const QString text = sentence(QStringLiteral("The branch"), QStringLiteral("be deleted"));
    return text;
}

const QString& branchNotRenamed()
{
    static const QString text = sentence(QStringLiteral("The branch"), QStringLiteral("be renamed"));
    return text;
}

const QString& tagNotCreated()
{
    static const QString text = sentence(QStringLiteral("The tag"), QStringLiteral("be created"));
    return text;
}

const QString& tagsNotRead()
{
    static const QString text = sentence(QStringLiteral("Tags"), QStringLiteral("be read"));
    return text;
}

const QString& tagNotDeleted()
{
    static const QString text = sentence(QStringLiteral("The tag"), QStringLiteral("be deleted"));
    return text;
}

const QString& commitNotReverted()
{
    static const QString text = sentence(QStringLiteral("The commit"), QStringLiteral("be reverted"));
    return text;
}

const QString& commitNotCherryPicked()
{
    static const QString text = sentence(QStringLiteral("The commit"), QStringLiteral("be cherry-picked"));
    return text;
}

const QString& branchNotReset()
{
    static const QString text = sentence(QStringLiteral("The branch"), QStringLiteral("be reset"));
    return text;
}

const QString& commitsNotEdited()
{
    static const QString text = sentence(QStringLiteral("The commits"), QStringLiteral("be edited"));
    return text;
}

const QString& commitsToEditNotRead()
{
    // This is about reading the commits before an edit, while commitsNotEdited() is about the edit
    // itself.
    static const QString text = sentence(QStringLiteral("The commits to edit"), QStringLiteral("be read"));
    return text;
}

const QString& operationNotAborted()
{
    static const QString text = sentence(QStringLiteral("The operation"), QStringLiteral("be aborted"));
    return text;
}

const QString& commitNotCheckedOut()
{
    static const QString text = sentence(QStringLiteral("The commit"), QStringLiteral("be checked out"));
    return text;
}

const QString& changesNotDiscarded()
{
    // The subject is the same as in changesNotStashed(), so the verb phrase alone tells the two
    // failures apart.
    static const QString text = sentence(QStringLiteral("The changes"), QStringLiteral("be discarded"));
    return text;
}

const QString& stashesNotRead()
{
    static const QString text = sentence(QStringLiteral("Stashes"), QStringLiteral("be read"));
    return text;
}

const QString& stashNotDropped()
{
    static const QString text = sentence(QStringLiteral("The stash"), QStringLiteral("be dropped"));
    return text;
}

const QString& changesNotStashed()
{
    static const QString text = sentence(QStringLiteral("The changes"), QStringLiteral("be stashed"));
    return text;
}

const QString& publishNotStarted()
{
    // With "start" the sentence speaks of the launch alone and says nothing about how a running
    // publish ended. The merge, rebase, push, fetch and switch messages use the same verb.
    static const QString text = sentence(QStringLiteral("Publishing"), QStringLiteral("start"));
    return text;
}

const QString& mergePreviewNotRead()
{
    // A whole clause serves as the subject: "What the merge would do could not be read."
    static const QString text = sentence(QStringLiteral("What the merge would do"), QStringLiteral("be read"));
    return text;
}

const QString& mergeNotStarted()
{
    static const QString text = sentence(QStringLiteral("The merge"), QStringLiteral("start"));
    return text;
}

const QString& rebasePreviewNotRead()
{
    static const QString text = sentence(QStringLiteral("What the rebase would do"), QStringLiteral("be read"));
    return text;
}

const QString& rebaseNotStarted()
{
    static const QString text = sentence(QStringLiteral("The rebase"), QStringLiteral("start"));
    return text;
}

const QString& sideNotUsed()
{
    static const QString text = sentence(QStringLiteral("The side"), QStringLiteral("be taken"));
    return text;
}

const QString& conflictNotReopened()
{
    // This gives just the general advice to refresh; ConflictOutcomeText::notReopened() also says
    // which conflicts can be opened again.
    static const QString text = sentence(QStringLiteral("The conflict"), QStringLiteral("come back"));
    return text;
}

const QString& conflictedFileNotRead()
{
    static const QString text = sentence(QStringLiteral("The conflicted file"), QStringLiteral("be read"));
    return text;
}

const QString& pushNotStarted()
{
    static const QString text = sentence(QStringLiteral("The push"), QStringLiteral("start"));
    return text;
}

const QString& fetchNotStarted()
{
    static const QString text = sentence(QStringLiteral("The fetch"), QStringLiteral("start"));
    return text;
}

const QString& upstreamNotRead()
{
    static const QString text = sentence(QStringLiteral("The upstream"), QStringLiteral("be read"));
    return text;
}

QString switchNotStarted(const QString& branch)
{
    // A static here would keep the first branch name for every later call. The branch "main" gives
    // "The switch to main could not start. Refresh and try again."
    return sentence(QLatin1String("The switch to ") + branch, QStringLiteral("start"));
}

} // namespace Orvo::Domain::Failures

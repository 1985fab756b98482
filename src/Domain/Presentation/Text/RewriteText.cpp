/*
 * Words the editing of a branch's commits and supplies the rows of the action menu. name() and
 * hint() each map an action to text, and choices() calls both to build its rows once. The
 * remaining functions word refusals, the dialog's subtitle, the warning about pushed commits and
 * the success message.
 */
#include "Domain/Presentation/Text/RewriteText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain::RewriteText {

QString notOnBranch(const QString& shortId, const QString& branch)
{
    return QStringLiteral("Commit ") + shortId + QStringLiteral(" is not in the history of ") + branch
        + QStringLiteral(". Only the current branch's own commits can be edited.");
}

QString shallowStart(const QString& shortId)
{
    return QStringLiteral("The commit before ") + shortId
        + QStringLiteral(" is not in this shallow clone, so editing from here would start the branch anew without its "
                         "older history. Choose a newer commit, or fetch the full history in Git.");
}

QString rewritten(const QString& branch)
{
    return QStringLiteral("Edited the commits of ") + branch + QLatin1Char('.');
}

QString subtitle(int count, const QString& firstId)
{
    // Takes the full id and shortens it here, so callers should not rely on passing a display
    // form.
    const QString shortId = GitObjectId::shortId(firstId, 7);
    // One commit has no range to describe: "1 commit: " and the id, against "3 commits, from " the
    // id " to the tip".
    if (count == 1)
        return Counted::of(1, QStringLiteral("commit")) + QStringLiteral(": ") + shortId;
    return Counted::of(count, QStringLiteral("commit")) + QStringLiteral(", from ") + shortId
        + QStringLiteral(" to the tip");
}

QString name(RewriteAction action)
{
    switch (action) {
    case RewriteAction::Reword: return QStringLiteral("Reword");
    case RewriteAction::Squash: return QStringLiteral("Squash");
    case RewriteAction::Fixup: return QStringLiteral("Fixup");
    case RewriteAction::Drop: return QStringLiteral("Drop");
    // Pick and values outside the enumeration share this branch. hint() falls back the same way,
    // so a row's name and hint stay in step.
    default: return QStringLiteral("Pick");
    }
}

QString hint(RewriteAction action)
{
    switch (action) {
    case RewriteAction::Reword: return QStringLiteral("Keep the commit with a new message");
    case RewriteAction::Squash: return QStringLiteral("Join it into the commit above, messages together");
    case RewriteAction::Fixup: return QStringLiteral("Join it into the commit above, dropping its message");
    case RewriteAction::Drop: return QStringLiteral("Leave the commit out");
    default: return QStringLiteral("Keep the commit as it is");
    }
}

QString pushed(int count, const QString& upstream)
{
    // The singular needs its own sentence because "is" and "it" change too.
    if (count == 1)
        return QStringLiteral("1 of these commits is already on ") + upstream
            + QStringLiteral("; after the edit, a push will have to replace it there.");
    return QString::number(count) + QStringLiteral(" of these commits are already on ") + upstream
        + QStringLiteral("; after the edit, a push will have to replace them there.");
}

const QList<RewriteChoice>& choices()
{
    // The lambda runs on the first call only, and C++ makes that initialization thread-safe. Later
    // calls return the same list.
    static const QList<RewriteChoice> list = [] {
        QList<RewriteChoice> rows;
        // This order is the order of the rows. A new action has to be added here to be offered,
        // and to both switches above, or its row would read as Pick.
        for (RewriteAction action : { RewriteAction::Pick, RewriteAction::Reword, RewriteAction::Squash,
                 RewriteAction::Fixup, RewriteAction::Drop })
            rows.append(RewriteChoice { action, name(action), hint(action) });
        return rows;
    }();
    return list;
}

} // namespace Orvo::Domain::RewriteText

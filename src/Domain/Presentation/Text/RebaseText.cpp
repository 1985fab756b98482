/*
 * Words the progress and results of a rebase: the position in the commit list, the running title,
 * and the sentences for a finished, aborted or stopped run. Some functions read a
 * RepositoryRebase, while others take text the caller has prepared, so results can be nested, as
 * when a rebased sentence is extended with the commits left out. Nothing here changes the rebase.
 */
#include "Domain/Presentation/Text/RebaseText.h"

namespace Orvo::Domain::RebaseText {

// Returns a fragment without capital or full stop, because it is embedded in longer sentences such
// as the one in stopped.
QString step(int done, int total)
{
    return QStringLiteral("commit ") + QString::number(done) + QStringLiteral(" of ") + QString::number(total);
}

QString stop(const QString& step, const QString& shortId, const QString& subject)
{
    return step + QStringLiteral(" · ") + shortId + QLatin1Char(' ') + subject;
}

QString upstream(const QString& base, int count)
{
    // The count is how many commits already sit on top of the base. For "main", 0 gives "main", 1
    // gives "main + commit 1" and 3 gives "main + commits 1–3"; the case for 1 avoids a range of a
    // single commit.
    if (count == 0)
        return base;
    if (count == 1)
        return base + QStringLiteral(" + commit 1");
    return base + QStringLiteral(" + commits 1–") + QString::number(count);
}

QString rebasing(const RepositoryRebase& rebase)
{
    return QStringLiteral("Rebasing ") + rebase.branch.value_or(QString()) + QStringLiteral(" onto ")
        + rebase.ontoText();
}

QString rebased(const QString& branch, const QString& base)
{
    return QStringLiteral("Rebased ") + branch + QStringLiteral(" onto ") + base + QLatin1Char('.');
}

// The first parameter is the finished sentence, not a branch, and it hides the function of the
// same name inside this body. It should already end in a full stop, since " Left out: " follows
// it.
QString rebasedLeavingOut(const QString& rebased, const QStringList& commits)
{
    if (commits.isEmpty())
        return rebased;
    return rebased + QStringLiteral(" Left out: ") + commits.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString aborted(const QString& branch)
{
    return QStringLiteral("Rebase aborted. ") + branch + QStringLiteral(" is back where it was before the rebase.");
}

QString stopped(const RepositoryRebase& rebase, bool conflicted)
{
    // Left without a full stop because the endings differ: an edit stop runs on with "so you can
    // edit it", the others close the sentence first.
    QString text = QStringLiteral("The rebase stopped at ") + step(rebase.step(), rebase.total());
    // Tested before the conflict flag, so an edit stop keeps its own wording even when conflicted
    // is true.
    if (rebase.stoppedForEdit)
        return text + QStringLiteral(" so you can edit it.");
    // At step 3 of 7 this gives "The rebase stopped at commit 3 of 7. Resolve its conflicts, then
    // continue."
    if (conflicted)
        return text + QStringLiteral(". Resolve its conflicts, then continue.");
    return text + QStringLiteral(" without a conflict. Review Details for Git's reason, then continue.");
}

const QString& stoppedBeforeChange()
{
    static const QString text = QStringLiteral("The rebase was stopped before anything changed.");
    return text;
}

const QString& unexpectedState()
{
    static const QString text = QStringLiteral("The rebase ended in a state Orvo did not expect. Review the branch and "
                                               "working files in your Git tools before continuing.");
    return text;
}

} // namespace Orvo::Domain::RebaseText

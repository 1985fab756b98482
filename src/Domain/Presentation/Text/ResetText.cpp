/*
 * Words a branch reset from the question to the outcome. title(), summary(), pushed() and
 * hardLoss() describe what would happen, and the other functions word refusals and results. Ids
 * arrive already shortened and counts already worked out, so nothing here reads the repository.
 * Counts are put into words either through Counted::of or by an explicit test for 1 where the verb
 * or pronoun changes as well.
 */
#include "Domain/Presentation/Text/ResetText.h"

#include "Domain/Common/Counted.h"

#include <QStringList>

namespace Orvo::Domain::ResetText {

QString distanceUnreadable(const QString& branch)
{
    return QStringLiteral("How far ") + branch
        + QStringLiteral(" would go back could not be read. Refresh and try again.");
}

QString title(const QString& branch, const QString& shortId)
{
    return QStringLiteral("Reset ") + branch + QStringLiteral(" to ") + shortId + QLatin1Char('?');
}

QString notOnBranch(const QString& shortId, const QString& branch)
{
    // The branch is named in both sentences, so the rule in the second can be read by itself.
    return QStringLiteral("Commit ") + shortId + QStringLiteral(" is not in the history of ") + branch
        + QStringLiteral(". A reset moves ") + branch + QStringLiteral(" back to one of its own commits.");
}

QString summary(const QString& branch, int commits, const QString& oldShortId, const QString& newShortId)
{
    return branch + QStringLiteral(" moves back ") + Counted::of(commits, QStringLiteral("commit"))
        + QStringLiteral(", from ") + oldShortId + QStringLiteral(" to ") + newShortId + QLatin1Char('.');
}

QString pushed(int commits, const QString& upstream)
{
    // Split by hand because "is" and "it" change along with the number. Meant for a count of at
    // least 1; 0 would read "0 of these commits are already on".
    if (commits == 1)
        return QStringLiteral("1 of these commits is already on ") + upstream
            + QStringLiteral("; a Pull would bring it back.");
    return QString::number(commits) + QStringLiteral(" of these commits are already on ") + upstream
        + QStringLiteral("; a Pull would bring them back.");
}

QString hardLoss(int changedFiles, const QList<GitPath>& overwrittenUntracked)
{
    // Each of the three openings ends in a space, so the part about untracked files can be
    // appended directly.
    QString text;
    if (changedFiles == 0)
        text = QStringLiteral("No uncommitted change is lost. ");
    else if (changedFiles == 1)
        text = QStringLiteral("1 changed file loses its uncommitted changes for good. ");
    else
        text = Counted::of(changedFiles, QStringLiteral("changed file"))
            + QStringLiteral(" lose their uncommitted changes for good. ");

    const qsizetype count = overwrittenUntracked.size();
    if (count == 0)
        return text + QStringLiteral("Untracked files stay.");
    // A single file is named inside the sentence, with no list.
    if (count == 1)
        return text + QStringLiteral("The untracked file ") + overwrittenUntracked.first().displayEscaped()
            + QStringLiteral(" is lost for good: the commit has a file in its place. Other untracked files stay.");
    QStringList named;
    // Names at most three files, so the message stays short however many there are.
    for (qsizetype i = 0; i < count && i < 3; ++i)
        named.append(overwrittenUntracked[i].displayEscaped());
    // The number is the full count, not the number named: five files a to e read "5 untracked
    // files are lost for good, as the commit has files in their place: a, b, c and 2 more."
    text += QString::number(count)
        + QStringLiteral(" untracked files are lost for good, as the commit has files in their place: ")
        + named.join(QStringLiteral(", "));
    // Exactly three files are all named and get no "more" part.
    if (count > 3)
        text += QStringLiteral(" and ") + QString::number(count - 3) + QStringLiteral(" more");
    return text + QStringLiteral(". Other untracked files stay.");
}

QString done(const QString& branch, const QString& shortId, ResetMode mode)
{
    QString text = branch + QStringLiteral(" reset to ") + shortId;
    switch (mode) {
    case ResetMode::Soft: return text + QStringLiteral("; the changes after it are staged.");
    case ResetMode::Mixed: return text + QStringLiteral("; the changes after it are in the working tree.");
    // Hard has no case of its own and lands here; as a default it also makes every path return a
    // text.
    default: return text + QStringLiteral("; the working tree matches it.");
    }
}

QString notVerified()
{
    return QStringLiteral("The reset could not be verified. Review the branch and the working tree before continuing.");
}

QString interrupted()
{
    return QStringLiteral("The reset was interrupted before anything changed.");
}

QString notReset()
{
    return QStringLiteral("Git did not reset the branch. See the details below.");
}

} // namespace Orvo::Domain::ResetText

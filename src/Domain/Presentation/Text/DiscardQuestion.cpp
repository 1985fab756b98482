/*
 * Words the confirmation of a discard from the files in set, computing each text anew at every
 * call. The description counts tracked and untracked files apart, because the first lose their
 * changes and the second are deleted from disk.
 */
#include "Domain/Presentation/Text/DiscardQuestion.h"

#include "Domain/Common/Counted.h"

#include <QStringList>

namespace Orvo::Domain {

namespace {

constexpr qsizetype namedPaths = 4;

} // namespace

QString DiscardQuestion::title() const
{
    if (set.files.isEmpty())
        return {};
    // The letter '?' is git's status for an untracked file, which is deleted as a whole.
    if (set.files.size() == 1)
        return set.files.front().worktree == u'?' ? QStringLiteral("Delete untracked file?")
                                                  : QStringLiteral("Discard changes?");
    return QStringLiteral("Discard changes in ") + Counted::of(set.files.size(), QStringLiteral("file"))
        + QLatin1Char('?');
}

QString DiscardQuestion::subtitle() const
{
    QStringList paths;
    // Six files give four paths and " and 2 more"; exactly four give the paths alone.
    for (qsizetype i = 0; i < set.files.size() && i < namedPaths; ++i)
        paths.append(set.files.at(i).path.displayEscaped());
    QString text = paths.join(QStringLiteral(", "));
    if (set.files.size() > namedPaths)
        text += QStringLiteral(" and ") + QString::number(set.files.size() - namedPaths) + QStringLiteral(" more");
    return text;
}

QString DiscardQuestion::description() const
{
    QStringList sentences;
    const int tracked = set.trackedCount();
    const int untracked = set.untrackedCount();
    // A count of zero leaves its sentence out, while the closing warning is added in every case.
    if (tracked > 0)
        sentences.append(trackedText(tracked) + QStringLiteral(" lost; what is staged stays staged."));
    if (untracked > 0)
        sentences.append(untrackedText(untracked) + QStringLiteral(" deleted from disk."));
    sentences.append(QStringLiteral("There is no undo."));
    return sentences.join(QLatin1Char(' '));
}

QString DiscardQuestion::trackedText(int files)
{
    // The text ends in its verb because description() goes on with " lost"; the verb has to agree
    // with the count.
    if (files == 1)
        return QStringLiteral("The working tree change to this file is");
    return QStringLiteral("The working tree changes to ") + Counted::of(files, QStringLiteral("file"))
        + QStringLiteral(" are");
}

QString DiscardQuestion::untrackedText(int files)
{
    return Counted::of(files, QStringLiteral("untracked file"))
        + (files == 1 ? QStringLiteral(" is") : QStringLiteral(" are"));
}

} // namespace Orvo::Domain

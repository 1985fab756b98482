/*
 * Words the status list and the status bar from file rows, and the notices about submodules from
 * lists of paths. A row's code and its description pick the same side, index or working tree, and
 * a conflict overrides that choice in both. The submodule notices have a singular and a plural
 * form, and toUpdate() joins them into one text.
 */
#include "Domain/Presentation/Text/StatusText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"

namespace Orvo::Domain::StatusText {

QString code(const FileStatus& row, bool staged)
{
    // A conflict belongs to neither side alone, so it is answered before staged is looked at. The
    // "!" made here means a conflict, whereas word() reads '!' as ignored; do not pass this code
    // on to word().
    if (row.isConflict)
        return QStringLiteral("!");
    return QString(staged ? row.index : row.worktree);
}

QString description(const FileStatus& row, bool staged)
{
    if (row.isConflict)
        return QStringLiteral("Unresolved conflict");
    // For a row with index 'M' and worktree 'D', the staged side reads "Modified" and the other
    // side "Deleted".
    return word(staged ? row.index : row.worktree);
}

QString word(QChar state)
{
    // The characters are those of git's status output, where '.' marks a side without a change in
    // the porcelain v2 format. unicode() yields a char16_t, which a switch accepts and a QChar is
    // not.
    switch (state.unicode()) {
    case u'!': return QStringLiteral("Ignored");
    case u'.': return QStringLiteral("Unchanged");
    case u'?': return QStringLiteral("Untracked");
    case u'A': return QStringLiteral("Added");
    case u'C': return QStringLiteral("Copied");
    case u'D': return QStringLiteral("Deleted");
    case u'M': return QStringLiteral("Modified");
    case u'R': return QStringLiteral("Renamed");
    case u'T': return QStringLiteral("Type changed");
    default: return QStringLiteral("Changed");
    }
}

QString originalPath(const FileStatus& row)
{
    return row.originalPath ? row.originalPath->displayEscaped() : QStringLiteral("—");
}

QString line(const RepositorySnapshot& snapshot)
{
    if (snapshot.files.isEmpty())
        return QStringLiteral("Working tree clean");
    // The three tests are made separately for a row, so one that passes two of them adds to two
    // counts. The counts therefore need not add up to the number of files.
    qint64 staged = 0;
    qint64 unstaged = 0;
    qint64 conflicts = 0;
    for (const FileStatus& row : snapshot.files) {
        staged += row.isStaged() ? 1 : 0;
        unstaged += row.isWorkingTreeChange() ? 1 : 0;
        conflicts += row.isConflict ? 1 : 0;
    }
    QString text = QString::number(staged) + QStringLiteral(" staged · ") + QString::number(unstaged)
        + QStringLiteral(" unstaged");
    // Staged and unstaged are shown even at zero, as in "0 staged · 2 unstaged", but conflicts are
    // named only when there are some.
    if (conflicts > 0)
        text += QStringLiteral(" · ") + Counted::of(conflicts, QStringLiteral("conflict"));
    return text;
}

} // namespace Orvo::Domain::StatusText

namespace Orvo::Domain::SubmoduleText {

QString notAtRecorded(const QStringList& paths)
{
    if (paths.size() == 1)
        return QStringLiteral("Submodule ") + paths.first()
            + QStringLiteral(" is not at the commit this branch records. Update checks that commit out; staging ")
            + paths.first() + QStringLiteral(" keeps its new commit instead.");
    // Any count other than one gets here, zero included, so an empty list has to be held back
    // beforehand, as toUpdate() does.
    return Counted::of(paths.size(), QStringLiteral("submodule"))
        + QStringLiteral(" are not at the commits this branch records: ") + paths.join(QStringLiteral(", "))
        + QStringLiteral(". Update checks those commits out; staging one keeps its new commit instead.");
}

QString notInitialised(const QStringList& paths)
{
    if (paths.size() == 1)
        return QStringLiteral("Submodule ") + paths.first()
            + QStringLiteral(" is not initialised. Update submodules initialises it and checks out the commit this "
                             "branch records.");
    return Counted::of(paths.size(), QStringLiteral("submodule")) + QStringLiteral(" are not initialised: ")
        + paths.join(QStringLiteral(", "))
        + QStringLiteral(". Update submodules initialises them and checks out the commits this branch records.");
}

QString toUpdate(const QStringList& moved, const QStringList& notInitialisedPaths)
{
    QStringList sentences;
    if (!moved.isEmpty())
        sentences.append(notAtRecorded(moved));
    if (!notInitialisedPaths.isEmpty())
        sentences.append(notInitialised(notInitialisedPaths));
    // A single notice gets no separator, and with both lists empty the join gives an empty string.
    return sentences.join(u' ');
}

QString updateRefused()
{
    // The action completes "Refresh and review before" and is passed without a period, which
    // stateUnsupported() adds.
    return SyncOutcomeText::stateUnsupported(QStringLiteral("updating submodules"));
}

} // namespace Orvo::Domain::SubmoduleText

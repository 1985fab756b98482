/*
 * Words the rows of the merge file lists, from one file's state and the names of the two sides.
 * Two pairings run through it: ours and theirs follow git's view and tell what happened to the
 * file, while yours and other carry the words the user picks between. Conflicted files are sorted
 * by which side lacks them, resolved ones by the kind that ConflictSides works out. The functions
 * keep no state, so rows can be worded in any order.
 */
#include "Domain/Views/Merge/MergeRowText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Merge/ConflictSide.h"
#include "Domain/Merge/ConflictSides.h"
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Merge/MergeResolved.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Presentation/Text/MergeText.h"

namespace Orvo::Domain::MergeText {

QString conflictLine(const MergeConflict& conflict, const ConflictSides& sides)
{
    const QString prefix = QStringLiteral("Conflict · ");
    // missingOnMine() is paired with ours() and missingOnTheirs() with theirs() throughout. Using
    // yours and other here would name the wrong branch whenever the two pairings differ.
    const QString& ours = sides.ours().shortName;
    const QString& theirs = sides.theirs().shortName;
    const bool mine = conflict.missingOnMine();
    const bool other = conflict.missingOnTheirs();
    // Must come first, because each later test on one side would also match a file that both sides
    // lack.
    if (mine && other)
        return prefix + ours + QStringLiteral(" and ") + theirs + QStringLiteral(" both deleted this file");
    // Git marks a file deleted by ours as D in the index column. If ours lacks the file without
    // that mark, it never had it, so the next branch says that theirs added it.
    if (mine && conflict.file.index == u'D')
        return prefix + ours + QStringLiteral(" deleted this file, ") + theirs + QStringLiteral(" changed it");
    if (mine)
        return prefix + theirs + QStringLiteral(" added this file, ") + ours + QStringLiteral(" has none");
    // The same split for the other side: D in the worktree column means that theirs deleted the
    // file, otherwise ours added it.
    if (conflict.file.worktree == u'D')
        return prefix + theirs + QStringLiteral(" deleted this file, ") + ours + QStringLiteral(" changed it");
    if (other)
        return prefix + ours + QStringLiteral(" added this file, ") + theirs + QStringLiteral(" has none");
    // Without a block count there is nothing to number, so the line ends here. A count of zero is
    // a different case and goes on below.
    if (!conflict.blocks)
        return prefix + QStringLiteral("not shown as text");
    // The word "left" is dropped at zero blocks, and the names of both sides follow in either
    // case.
    return prefix + blocks(conflict.blocks) + (*conflict.blocks != 0 ? QStringLiteral(" left") : QString())
        + QStringLiteral(" · ") + sides.yours.word + QStringLiteral(" = ") + sides.yours.shortName
        + QStringLiteral(" · ") + sides.other.word + QStringLiteral(" = ") + sides.other.shortName;
}

QString deletionChoice(const MergeConflict& conflict, const ConflictSides& sides)
{
    // Handled apart because neither choice keeps a version, so the sentence built from two
    // opposite halves would be untrue.
    if (conflict.missingOnMine() && conflict.missingOnTheirs())
        return QStringLiteral("Use ") + sides.yours.word + QStringLiteral(" or ") + sides.other.word
            + QStringLiteral(" to delete the file, as both sides did.");
    // Expects a file that at least one side lacks: when ours has it, theirs is taken to be the
    // side without it.
    const ConflictSide& deleting = conflict.missingOnMine() ? sides.ours() : sides.theirs();
    // "did" fits a side that removed the file, "has none" a side that never had it.
    const QString verb
        = MergeConflict::deletesOnASide(conflict.file) ? QStringLiteral(" did") : QStringLiteral(" has none");
    // Compares whole ConflictSide values, so each half is worded by which side it is and not by
    // its place. If other is the deleting side with word "theirs" and short name "feature", its
    // half reads "Use theirs to delete the file, as feature did".
    const auto choice = [&](const ConflictSide& side) {
        if (side == deleting)
            return QStringLiteral("Use ") + side.word + QStringLiteral(" to delete the file, as ") + side.shortName
                + verb;
        return QStringLiteral("Use ") + side.word + QStringLiteral(" to keep the version from ") + side.shortName;
    };
    return choice(sides.yours) + QStringLiteral(", or ") + choice(sides.other) + QLatin1Char('.');
}

QString tag(const MergeResolved& resolved, const ConflictSides& sides)
{
    switch (sides.kindOf(resolved)) {
    case ResolvedKind::Markers: return QStringLiteral("markers left");
    case ResolvedKind::Yours: return sides.yours.word;
    case ResolvedKind::Other: return sides.other.word;
    case ResolvedKind::Edited: return QStringLiteral("edited");
    // Leaves the switch so that the return below serves it; that return also keeps the function
    // from ending without a value.
    case ResolvedKind::Automatic: break;
    }
    return QStringLiteral("auto");
}

QString resolvedTitle(const MergeResolved& resolved, const ConflictSides& sides)
{
    // The verb follows git's side, not yours or other: a side that is git's theirs was "took",
    // even when it is the user's own.
    const auto took = [&](const ConflictSide& side) {
        return QStringLiteral("Resolved · ")
            + (side.git == ConflictChoice::Theirs ? QStringLiteral("took") : QStringLiteral("kept")) + QLatin1Char(' ')
            + side.word;
    };
    switch (sides.kindOf(resolved)) {
    case ResolvedKind::Markers: return QStringLiteral("Marked resolved · still has conflict markers");
    case ResolvedKind::Yours: return took(sides.yours);
    case ResolvedKind::Other: return took(sides.other);
    case ResolvedKind::Edited: return QStringLiteral("Resolved · edited");
    case ResolvedKind::Automatic: break;
    }
    return QStringLiteral("Merged automatically");
}

QString resolvedLine(const MergeResolved& resolved, const ConflictSides& sides)
{
    // Checked before deletion and before the chosen side, because leftover markers make any other
    // description of the result misleading.
    if (resolved.hasMarkers)
        return QStringLiteral(
            "Staged with its conflict markers still in the file. Mark it as unresolved and resolve it again.");
    if (resolved.staged && resolved.staged->index == u'D')
        return QStringLiteral("Resolved by deleting the file. The diff shows what ") + sides.change
            + QStringLiteral(" removes from ") + sides.base + QLatin1Char('.');
    if (resolved.staged) {
        QString lead;
        // Empty when the resolution is not a whole side. Edited is then told apart by name, and
        // what remains counts as merged by git.
        const std::optional<ConflictSide> side = sides.of(resolved.how);
        if (!side)
            lead = resolved.how == Resolution::Edited ? QStringLiteral("Resolved with your own edit.")
                                                      : QStringLiteral("Git merged this file on its own.");
        else if (*side == sides.yours)
            lead = QStringLiteral("Resolved with your side.");
        else
            lead = QStringLiteral("Resolved with the whole file from ") + side->shortName + QLatin1Char('.');
        return lead + QStringLiteral(" The diff shows what ") + sides.change + QStringLiteral(" changes on ")
            + sides.base + QLatin1Char('.');
    }
    // Reached only without a staged entry, so the merge changes nothing in this file. The text is
    // copied because sides is const, and the empty test guards the access to the first character.
    QString change = sides.change;
    if (!change.isEmpty())
        change[0] = change[0].toUpper();
    return change + QStringLiteral(" leaves this file as it is on ") + sides.base + QLatin1Char('.');
}

QString markersText(const QList<MergeResolved>& files)
{
    if (files.isEmpty())
        return QString();
    if (files.size() == 1)
        return files.first().path.displayEscaped() + QStringLiteral(" still contains <<<<<<< / >>>>>>> lines.");
    QString text = QString::number(files.size()) + QStringLiteral(" files still contain <<<<<<< / >>>>>>> lines: ");
    // Names at most three files to keep the warning short. With 5 files it lists three and adds
    // "and 2 more"; with exactly 3 there is no tail.
    const qsizetype named = qMin<qsizetype>(files.size(), 3);
    for (qsizetype at = 0; at < named; ++at) {
        if (at > 0)
            text += QStringLiteral(", ");
        text += files.at(at).path.displayEscaped();
    }
    if (files.size() >= 4)
        text += QStringLiteral(" and ") + QString::number(files.size() - 3) + QStringLiteral(" more");
    return text + QLatin1Char('.');
}

QString reopenQuestion(const MergeResolved& resolved)
{
    return QStringLiteral("Bring the conflict back in ") + resolved.path.displayEscaped()
        + QStringLiteral("? Your edits to this file are replaced by the conflicted content.");
}

QString useSideQuestion(const GitPath& path, const ConflictSide& side)
{
    // The action and the word both come from the same side, so the question cannot name one side
    // and announce the other.
    return side.useAction() + QStringLiteral(" for all of ") + path.displayEscaped()
        + QStringLiteral("? The blocks you chose and the edits you made in this file are replaced by ") + side.word
        + QStringLiteral(". A copy of your version is kept.");
}

} // namespace Orvo::Domain::MergeText

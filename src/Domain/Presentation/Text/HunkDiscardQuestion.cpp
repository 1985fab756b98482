/*
 * Words the question asked before part of a file's changes is discarded. All three texts are
 * computed from the row, lines and chosen rows on each read, so they follow those fields without
 * any refresh step.
 */
#include "Domain/Presentation/Text/HunkDiscardQuestion.h"

#include "Domain/Common/Counted.h"
#include "Domain/Diff/DiffBlocks.h"

#include <QStringList>

namespace Orvo::Domain {

QString HunkDiscardQuestion::title() const
{
    return DiffBlocks::isWhole(lines, rows) ? QStringLiteral("Discard this hunk?")
                                            : QStringLiteral("Discard the selected lines?");
}

QString HunkDiscardQuestion::subtitle() const
{
    return row.path.displayEscaped();
}

QString HunkDiscardQuestion::description() const
{
    int added = 0;
    int removed = 0;
    // Rows outside the list are skipped because QList::at() must not get an invalid index. Lines
    // that are neither additions nor deletions count for nothing.
    for (const int chosen : rows) {
        if (chosen < 0 || chosen >= lines.size())
            continue;
        if (lines.at(chosen).isAddition())
            ++added;
        else if (lines.at(chosen).isDeletion())
            ++removed;
    }
    // Discarding reverses the change: added lines go and removed lines return. Two added and one
    // removed give "loses 2 added lines and gets 1 removed line back".
    QStringList parts;
    if (added > 0)
        parts.append(QStringLiteral("loses ") + count(added, QStringLiteral("added")));
    if (removed > 0)
        parts.append(QStringLiteral("gets ") + count(removed, QStringLiteral("removed")) + QStringLiteral(" back"));
    return QStringLiteral("The working file ") + parts.join(QStringLiteral(" and "))
        + QStringLiteral("; the rest of it and what is staged stay as they are. There is no undo.");
}

QString HunkDiscardQuestion::count(int lineCount, const QString& word)
{
    return Counted::of(lineCount, word + QStringLiteral(" line"));
}

} // namespace Orvo::Domain

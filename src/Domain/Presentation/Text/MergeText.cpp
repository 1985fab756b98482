/*
 * Supplies the texts around a merge in progress: why a conflicted file has no text view, why the
 * merge cannot go on here, how many blocks are left, and how the push and switch back afterwards
 * went. Optional arguments carry meaning, as a missing count or reason selects different wording
 * from a present one. Only unsupported() reads repository state, from the snapshot it is given.
 */
#include "Domain/Presentation/Text/MergeText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Status/RepositorySnapshot.h"

namespace Orvo::Domain::MergeText {

const QString& tooLarge()
{
    // The size in the sentence is computed from conflictTextLimit, so changing the limit changes
    // the text too. 2097152 bytes is 2 × 1024 × 1024, shown as 2 MB.
    static const QString text = QStringLiteral("This file is larger than ") + Counted::megabytes(conflictTextLimit)
        + QStringLiteral(". Use a side, the editor or the merge tool.");
    return text;
}

QString useSideTip(const QString& sideWord)
{
    return QStringLiteral("Take ") + sideWord + QStringLiteral(" for the whole file, and stage it");
}

const QString& submoduleConflict()
{
    static const QString text = QStringLiteral("Each side records its own commit of this submodule. Use a side to "
                                               "keep that commit; Update submodules then checks it out.");
    return text;
}

const QString& nonUtf8Path()
{
    static const QString text = QStringLiteral(
        "This path contains non-UTF-8 bytes, so Orvo cannot name it to Git. Use your Git tools for this file.");
    return text;
}

QString unsupported(const RepositorySnapshot* snapshot)
{
    // The null test comes first so that the operation is read only from a snapshot that exists.
    if (!snapshot || snapshot->operation != RepositoryOperation::Merge)
        return QString();
    // The first listed limitation wins, then the merge's own if it has text, then a general
    // sentence. That last one is returned even when the snapshot gives no reason, so a non-empty
    // result does not itself prove that the merge cannot continue.
    if (!snapshot->limitations.isEmpty())
        return snapshot->limitations.first();
    if (snapshot->merge && snapshot->merge->limitation && !snapshot->merge->limitation->isEmpty())
        return *snapshot->merge->limitation;
    return QStringLiteral("The original HEAD or repository state changed. Continue this merge in your Git tools.");
}

QString blocks(const std::optional<int>& count)
{
    // No value means the blocks were not counted and shows nothing, whereas a counted zero is
    // worth telling.
    if (!count)
        return QString();
    if (*count == 0)
        return QStringLiteral("no blocks left");
    return Counted::of(*count, QStringLiteral("block"));
}

QString pushed(const QString& branch)
{
    return QStringLiteral("Pushed ") + branch + QStringLiteral(" to its upstream.");
}

QString notPushed(const QString& branch, const std::optional<QString>& reason)
{
    // A reason means a push was tried and failed; without one the text says there was no upstream
    // to push to. The reason ends the sentence as it is, with no full stop added.
    if (reason)
        return QStringLiteral("The push of ") + branch + QStringLiteral(" did not complete: ") + *reason;
    return branch + QStringLiteral(" has no upstream Orvo can push to; publish or push it from the sidebar.");
}

QString switchedBack(const QString& branch)
{
    return QStringLiteral("Back on ") + branch + QLatin1Char('.');
}

QString notSwitchedBack(const QString& branch, const std::optional<QString>& reason)
{
    // The parentheses limit the choice to the ending, since + binds more tightly than the
    // conditional operator. A reason brings its own punctuation; without one a full stop closes
    // the sentence.
    return QStringLiteral("Orvo could not switch back to ") + branch
        + (reason ? QStringLiteral(": ") + *reason : QStringLiteral("."));
}

QString staysForConflicts(const QString& branch)
{
    return QStringLiteral("You stay on ") + branch + QStringLiteral(" until the merge is finished or aborted.");
}

} // namespace Orvo::Domain::MergeText

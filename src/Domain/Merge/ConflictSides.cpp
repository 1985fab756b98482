/*
 * Names the two sides of a conflict after the operation that stopped on it, and translates between
 * the user's view (yours, other) and git's (ours, theirs). forSnapshot() picks the wording and
 * with it the git value of each side. The two values are opposite in every set it builds; ours()
 * and theirs() look at yours.git alone and depend on that. The remaining methods then work without
 * knowing which operation is running.
 */
#include "Domain/Merge/ConflictSides.h"

#include "Domain/Common/RecordText.h"
#include "Domain/Merge/MergeMessageDefaults.h"
#include "Domain/Merge/MergeResolved.h"
#include "Domain/Presentation/Text/ConflictOutcomeText.h"
#include "Domain/Presentation/Text/PickText.h"
#include "Domain/Presentation/Text/RebaseText.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <algorithm>

namespace Orvo::Domain {

namespace {

// A rebase replays the user's commits on top of another commit, so git's "ours" is the upstream
// being built on and the user's replayed commit is "theirs". That is why yours carries Theirs
// here.
ConflictSides rebaseSides(const RepositoryRebase& rebase)
{
    const int done = rebase.step();
    const QString step = RebaseText::step(done, rebase.total());
    const std::optional<RebaseCommit> current = rebase.current();
    const QString stop = current ? RebaseText::stop(step, current->shortId(), current->subject) : step;
    const QString onto = rebase.ontoText();
    // The commit being replayed is not counted: step 3 passes 2, and the lower bound keeps step 0
    // from passing -1.
    const QString upstream = RebaseText::upstream(onto, std::max(done - 1, 0));
    return ConflictSides { .yours = ConflictSide { .word = QStringLiteral("yours"),
                               .name = stop,
                               .shortName = step,
                               .git = ConflictChoice::Theirs },
        .other = ConflictSide { .word = QStringLiteral("upstream"),
            .name = upstream,
            .shortName = onto,
            .git = ConflictChoice::Mine },
        .change = QStringLiteral("this commit"),
        .base = onto };
}

// Here the checked-out branch is git's "ours", and the picked or reverted change comes in as
// "theirs".
ConflictSides pickSides(RepositoryOperation operation, const QString& pickHead, const QString& branch)
{
    const QString side = PickText::sideName(operation, pickHead.left(7));
    // Everything but CherryPick is worded as a revert, so callers must pass one of these two
    // operations.
    const QString word
        = operation == RepositoryOperation::CherryPick ? QStringLiteral("cherry-pick") : QStringLiteral("revert");
    return ConflictSides { .yours = ConflictSide { .word = QStringLiteral("current"),
                               .name = branch,
                               .shortName = branch,
                               .git = ConflictChoice::Mine },
        .other = ConflictSide { .word = word, .name = side, .shortName = side, .git = ConflictChoice::Theirs },
        .change = PickText::change(operation),
        .base = branch };
}

} // namespace

ConflictSides ConflictSides::forSnapshot(const RepositorySnapshot* snapshot)
{
    // Empty without a snapshot or a branch, and the branch names shown are then empty too.
    const QString branch = snapshot ? snapshot->branch.value_or(QString()) : QString();
    if (snapshot) {
        const RepositoryOperation operation = snapshot->operation;
        // The details must be present as well: a rebase without its data, or a pick without its
        // head, falls through to the merge wording at the end.
        if (operation == RepositoryOperation::Rebase && snapshot->rebase)
            return rebaseSides(*snapshot->rebase);
        if ((operation == RepositoryOperation::CherryPick || operation == RepositoryOperation::Revert)
            && snapshot->pickHead)
            return pickSides(operation, *snapshot->pickHead, branch);
        // A stash is applied onto the current files, so the user's stashed work is git's "theirs",
        // as in a rebase.
        if (operation == RepositoryOperation::Conflict) {
            const QString stash = QStringLiteral("the stash");
            return ConflictSides { .yours = ConflictSide { .word = QStringLiteral("stash"),
                                       .name = stash,
                                       .shortName = stash,
                                       .git = ConflictChoice::Theirs },
                .other = ConflictSide { .word = QStringLiteral("current"),
                    .name = branch,
                    .shortName = branch,
                    .git = ConflictChoice::Mine },
                .change = stash,
                .base = branch };
        }
    }
    const QString incoming = MergeMessages::incomingName(snapshot ? snapshot->merge : std::optional<RepositoryMerge>());
    return ConflictSides { .yours = ConflictSide { .word = QStringLiteral("mine"),
                               .name = branch,
                               .shortName = branch,
                               .git = ConflictChoice::Mine },
        .other = ConflictSide { .word = QStringLiteral("theirs"),
            .name = incoming,
            .shortName = incoming,
            .git = ConflictChoice::Theirs },
        .change = QStringLiteral("the merge"),
        .base = branch };
}

QString ConflictSides::wordOf(ConflictChoice choice) const
{
    switch (choice) {
    case ConflictChoice::Mine: return ours().word;
    case ConflictChoice::Theirs: return theirs().word;
    // Reached for Both, which is passed on as 2.
    default: return ConflictOutcomeText::side(static_cast<int>(choice));
    }
}

std::optional<ConflictSide> ConflictSides::of(Resolution resolution) const
{
    if (resolution == Resolution::Mine)
        return ours();
    if (resolution == Resolution::Theirs)
        return theirs();
    return std::nullopt;
}

ResolvedKind ConflictSides::kindOf(const MergeResolved& resolved) const
{
    // Checked first: a file that still has markers counts as Markers however it was resolved.
    if (resolved.hasMarkers)
        return ResolvedKind::Markers;
    const std::optional<ConflictSide> side = of(resolved.how);
    if (!side)
        return resolved.how == Resolution::Edited ? ResolvedKind::Edited : ResolvedKind::Automatic;
    // The sides are compared by value, git side included, so they differ even when their words and
    // names match. In a rebase, Theirs gives Yours.
    return *side == yours ? ResolvedKind::Yours : ResolvedKind::Other;
}

std::pair<QList<ConflictLine>, QList<ConflictLine>> ConflictSides::arrange(const ConflictPart& part) const
{
    // A context part has no sides and gives two empty lists.
    QList<ConflictLine> mine = part.mine.value_or(QList<ConflictLine>());
    QList<ConflictLine> theirs = part.theirs.value_or(QList<ConflictLine>());
    // In a rebase yours is git's "theirs", so the second side's lines come first.
    if (yours.git == ConflictChoice::Mine)
        return { std::move(mine), std::move(theirs) };
    return { std::move(theirs), std::move(mine) };
}

QString ConflictSides::toString() const
{
    return RecordText(QStringLiteral("ConflictSides"))
        .add("Yours", yours)
        .add("Other", other)
        .add("Change", change)
        .add("Base", base)
        .text();
}

} // namespace Orvo::Domain

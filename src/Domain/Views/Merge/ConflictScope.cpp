/*
 * Turns a snapshot's running operation into one ConflictScope value: the section where its
 * conflicts are resolved and the texts other pages show about them. forSnapshot() makes the
 * choice. Merge and rebase take their banner from an overview built on the spot, while picks,
 * reverts and stash conflicts use sentences built from the conflict count. Cases that own no
 * conflicts end in none(), so hasView() tells whether the texts mean anything. The instance
 * methods then only join the resolves noun with fixed words.
 */
#include "Domain/Views/Merge/ConflictScope.h"

#include "Domain/Common/Counted.h"
#include "Domain/Presentation/Text/PickText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/MergeOverview.h"
#include "Domain/Views/Merge/RebaseOverview.h"

namespace Orvo::Domain {

const ConflictScope& ConflictScope::none()
{
    // Built once on first use and shared, so the returned reference stays valid for the whole run.
    // Its resolves text is empty, which is why view() is of no use before hasView() has been
    // checked.
    static const ConflictScope scope { .section = std::nullopt, .sides = ConflictSides::forSnapshot(nullptr) };
    return scope;
}

ConflictScope ConflictScope::forSnapshot(
    const std::shared_ptr<const RepositorySnapshot>& snapshot, const MergeFiles& files)
{
    if (!snapshot)
        return none();
    // Feeds the pick and stash texts only. The merge and rebase banners count the open files in
    // the files argument instead.
    const int conflicts = static_cast<int>(snapshot->conflicts().size());
    switch (snapshot->operation) {
    // A merge keeps its section even when it is not supported; only showsBanner depends on
    // support, through showsFileStatusBanner(). Rebase below works the same way, while picks and
    // stash conflicts without support fall back to none().
    case RepositoryOperation::Merge: {
        const MergeOverview overview { .snapshot = snapshot, .files = files };
        return ConflictScope { .section = WorkspaceSection::Merge,
            .sides = ConflictSides::forSnapshot(snapshot),
            .lead = QStringLiteral("Merge in progress:"),
            .banner = overview.fileStatusBanner(),
            .showsBanner = overview.showsFileStatusBanner(),
            .resolves = QStringLiteral("merge") };
    }
    case RepositoryOperation::Rebase: {
        const RebaseOverview overview { .snapshot = snapshot, .files = files };
        return ConflictScope { .section = WorkspaceSection::Rebase,
            .sides = ConflictSides::forSnapshot(snapshot),
            .lead = QStringLiteral("Rebase in progress:"),
            .banner = overview.fileStatusBanner(),
            .showsBanner = overview.showsFileStatusBanner(),
            .resolves = QStringLiteral("rebase") };
    }
    case RepositoryOperation::CherryPick:
    case RepositoryOperation::Revert: {
        if (!snapshot->hasSupportedPick())
            return none();
        const RepositoryOperation operation = snapshot->operation;
        return ConflictScope { .section = WorkspaceSection::Pick,
            .sides = ConflictSides::forSnapshot(snapshot),
            .lead = PickText::inProgress(operation) + QLatin1Char(':'),
            .banner = PickText::banner(operation, conflicts),
            .showsBanner = true,
            .resolves
            = operation == RepositoryOperation::CherryPick ? QStringLiteral("cherry-pick") : QStringLiteral("revert"),
            .viewLine = PickText::viewLine(operation, conflicts) };
    }
    case RepositoryOperation::Conflict: {
        if (!snapshot->hasSupportedConflicts())
            return none();
        return ConflictScope { .section = WorkspaceSection::Conflicts,
            .sides = ConflictSides::forSnapshot(snapshot),
            .lead = QStringLiteral("Conflict resolution:"),
            .banner = stashBanner(conflicts),
            .showsBanner = true,
            .resolves = QStringLiteral("conflict"),
            .viewLine = stashViewLine(conflicts) };
    }
    default: return none();
    }
}

QString ConflictScope::unstageTipFor(const std::shared_ptr<const RepositorySnapshot>& snapshot)
{
    // Empty files are enough here, because unstageTip() reads only section and resolves, and
    // neither depends on the file lists.
    const ConflictScope scope = forSnapshot(snapshot, MergeFiles::empty());
    if (scope.hasView())
        return scope.unstageTip();
    return QStringLiteral("Remove selected whole files from the index; keep working files");
}

QString ConflictScope::stashBanner(int conflicts)
{
    return Counted::inConflict(conflicts) + QStringLiteral(" Conflicts are resolved in the conflict view, not here.");
}

QString ConflictScope::stashViewLine(int conflicts)
{
    return Counted::inConflict(conflicts)
        + QStringLiteral(" A file is done once it is marked as resolved; nothing is finished afterwards.");
}

QString ConflictScope::icon() const
{
    // Picks, reverts, stash conflicts and none() all share the merge icon.
    return isRebase() ? QStringLiteral("rebase") : QStringLiteral("merge");
}

QString ConflictScope::openText() const
{
    return QStringLiteral("Open ") + view();
}

QString ConflictScope::resolveText() const
{
    return QStringLiteral("Resolve in ") + view() + QStringLiteral(" →");
}

QString ConflictScope::unstageTip() const
{
    if (!hasView())
        return QString();
    // Stash conflicts need their own sentence, since nothing is running that could be named as in
    // progress. For the others the noun fills both places: "cherry-pick" gives "A cherry-pick is
    // in progress" and "open the cherry-pick view".
    if (section == WorkspaceSection::Conflicts)
        return QStringLiteral("Unstaging waits until every conflict is resolved in the ") + view() + QLatin1Char('.');
    return QStringLiteral("A ") + resolves + QStringLiteral(" is in progress. To change a file's resolution, open the ")
        + view() + QStringLiteral(" and choose Mark as unresolved.");
}

QString ConflictScope::markersLead() const
{
    // The verb matches the button that ends the operation: a rebase goes on to further commits,
    // the others are finished in one step.
    return (isRebase() ? QStringLiteral("Continue") : QStringLiteral("Finish"))
        + QStringLiteral(" would commit conflict markers.");
}

} // namespace Orvo::Domain

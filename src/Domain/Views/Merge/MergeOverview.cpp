/*
 * Builds the sentences and numbers about a running merge from two inputs held by value: the
 * snapshot and the lists of conflicted and resolved files. The texts share one order of checks:
 * open conflicts first, then resolved files that still hold markers, then the finished state.
 * Nothing is cached, so each call reflects the members as they are. A missing snapshot is allowed
 * and leads to empty or unsupported texts.
 */
#include "Domain/Views/Merge/MergeOverview.h"

#include "Domain/Common/Counted.h"
#include "Domain/Merge/MergeMessageDefaults.h"
#include "Domain/Presentation/Text/MergeText.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Views/Merge/MergeRowText.h"

namespace Orvo::Domain {

const MergeOverview& MergeOverview::empty()
{
    static const MergeOverview overview;
    return overview;
}

bool MergeOverview::supported() const
{
    // Tests the pointer first, so callers may use this as their null check as well.
    return snapshot && snapshot->hasSupportedMerge();
}

int MergeOverview::markers() const
{
    int count = 0;
    for (const MergeResolved& file : files.resolved)
        count += file.hasMarkers ? 1 : 0;
    return count;
}

QString MergeOverview::incoming() const
{
    return MergeMessages::incomingName(snapshot ? snapshot->merge : std::optional<RepositoryMerge>());
}

QString MergeOverview::branch() const
{
    // The snapshot's branch is optional, so a missing branch and a missing snapshot both give the
    // empty text.
    return snapshot ? snapshot->branch.value_or(QString()) : QString();
}

QString MergeOverview::direction() const
{
    return supported() ? incoming() + QStringLiteral(" → ") + branch() : QString();
}

QString MergeOverview::remaining() const
{
    // The raw pointer may be null here, since supported() is also false without a snapshot.
    if (!supported())
        return MergeText::unsupported(snapshot.get());
    const int left = open();
    if (left > 0)
        return QString::number(left) + QStringLiteral(" of ") + Counted::of(files.total(), QStringLiteral("file"))
            + (left == 1 ? QStringLiteral(" is") : QStringLiteral(" are")) + QStringLiteral(" still in conflict.");
    const int marked = markers();
    if (marked == 0)
        return QStringLiteral("All conflicts are resolved. Review the result and finish.");
    // Marked files are a subset of the resolved ones, so resolved() is the total here, not
    // files.total(). The noun is counted by resolved() and the verb by marked: 1 of 4 takes "still
    // contains".
    return QString::number(marked) + QStringLiteral(" of ") + Counted::of(resolved(), QStringLiteral("resolved file"))
        + (marked == 1 ? QStringLiteral(" still contains") : QStringLiteral(" still contain"))
        + QStringLiteral(" conflict markers.");
}

double MergeOverview::progress() const noexcept
{
    const int total = files.total();
    // The zero test prevents a division by zero. Multiplying by 100.0 first makes the division a
    // floating-point one: 2 of 5 gives 40.0, where integers would give 0 before scaling.
    return total == 0 ? 100.0 : resolved() * 100.0 / total;
}

QString MergeOverview::progressText() const
{
    return QString::number(resolved()) + QStringLiteral(" of ") + QString::number(files.total())
        + QStringLiteral(" resolved");
}

QString MergeOverview::finishHint() const
{
    // Conflicts hide the marker warning until none are left, so the user sees one obstacle at a
    // time.
    if (open() > 0)
        return QStringLiteral("Finish is available once every conflict is resolved · ") + QString::number(open())
            + QStringLiteral(" left");
    if (hasMarkers())
        return QStringLiteral("Blocked: a staged file still has conflict markers");
    return QStringLiteral("Finish commits the entire staged result with both parents.");
}

QString MergeOverview::markersText() const
{
    return MergeText::markersText(files.withMarkers());
}

QString MergeOverview::fileStatusBanner() const
{
    // With no open files this still builds a sentence, so check showsFileStatusBanner() before
    // showing it.
    return Counted::of(open(), QStringLiteral("file")) + (open() == 1 ? QStringLiteral(" is") : QStringLiteral(" are"))
        + QStringLiteral(" still in conflict. Conflicts are resolved in the merge view, not here.");
}

QString MergeOverview::sidebarCount() const
{
    if (open() > 0)
        return QString::number(open());
    if (hasMarkers())
        return QString::number(markers());
    // Empty text means that no count is left to show; a zero is never returned.
    return QString();
}

QString MergeOverview::sidebarTip() const
{
    if (open() > 0)
        return Counted::of(open(), QStringLiteral("file")) + QStringLiteral(" still in conflict");
    if (hasMarkers()) {
        const int marked = markers();
        return Counted::of(marked, QStringLiteral("file"))
            + (marked == 1 ? QStringLiteral(" still has") : QStringLiteral(" still have"))
            + QStringLiteral(" conflict markers");
    }
    return QStringLiteral("All conflicts are resolved");
}

bool MergeOverview::showsFileStatusBanner() const
{
    return supported() && hasConflicts();
}

} // namespace Orvo::Domain

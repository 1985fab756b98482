/*
 * Builds the list of start points for a new branch from a branch catalog, and makes one from a
 * history commit. The order of the list is the order of the appends, with HEAD first.
 */
#include "Domain/Branches/StartPoint.h"

#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Common/RecordText.h"
#include "Domain/History/HistoryCommit.h"

namespace Orvo::Domain {

QList<StartPoint> StartPoint::forCatalog(
    const BranchCatalog& catalog, const std::optional<QString>& currentName, const std::optional<StartPoint>& chosen)
{
    QList<StartPoint> points;
    // Without a current name the entry reads "HEAD · current HEAD". The empty ref marks it as HEAD
    // itself.
    points.append(StartPoint { currentName.value_or(QStringLiteral("HEAD")) + QStringLiteral(" · current HEAD"), {} });
    if (chosen)
        points.append(*chosen);
    for (const BranchInfo& branch : catalog.local) {
        // The current branch is already covered by the first entry, so it is skipped if the local
        // list holds it.
        if (!currentName || branch.name != *currentName)
            points.append(StartPoint { branch.name, branch.ref });
    }
    for (const RemoteBranchGroup& group : catalog.remoteGroups) {
        for (const BranchInfo& branch : group.branches)
            points.append(StartPoint { branch.name, branch.ref });
    }
    return points;
}

StartPoint StartPoint::atCommit(const HistoryCommit& commit)
{
    // The ref holds a commit id here, so readers of a start point must accept an id as well as a
    // full ref name.
    return StartPoint { commit.caption(), commit.id };
}

QString StartPoint::toString() const
{
    return RecordText(QStringLiteral("StartPoint")).add("Display", display).add("Ref", ref).text();
}

} // namespace Orvo::Domain

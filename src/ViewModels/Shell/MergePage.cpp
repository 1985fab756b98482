/*
 * Gives a merge page its text form and its equality, both of which look through the shared pointer
 * into the conflicts page.
 */
#include "ViewModels/Shell/MergePage.h"

#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

QString MergePage::toString() const
{
    return Domain::RecordText(QStringLiteral("MergePage"))
        .add("Merge", Detail::pageMember(merge, "MergeViewModel"))
        .add("Conflicts", conflicts ? conflicts->toString() : QStringLiteral("null"))
        .add("Commit", Detail::pageMember(commit, "CommitViewModel"))
        .add("Repository", Detail::pageMember(repository, "Repository"))
        .add("Navigator", Detail::pageMember(navigator, "Navigator"))
        .text();
}

bool MergePage::operator==(const MergePage& other) const
{
    // The same pointer, or null on both sides, is equal at once; two separate conflicts pages are
    // equal when their members are; null against a page is unequal.
    return merge == other.merge
        && (conflicts == other.conflicts || (conflicts && other.conflicts && *conflicts == *other.conflicts))
        && commit == other.commit && repository == other.repository && navigator == other.navigator;
}

} // namespace Orvo::ViewModels

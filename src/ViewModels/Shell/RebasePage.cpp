/*
 * Gives a rebase page its text form and its equality, treating the conflicts page as a value
 * although it is held by shared pointer.
 */
#include "ViewModels/Shell/RebasePage.h"

#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

QString RebasePage::toString() const
{
    return Domain::RecordText(QStringLiteral("RebasePage"))
        .add("Rebase", Detail::pageMember(rebase, "RebaseViewModel"))
        .add("Conflicts", conflicts ? conflicts->toString() : QStringLiteral("null"))
        .add("Repository", Detail::pageMember(repository, "Repository"))
        .add("Navigator", Detail::pageMember(navigator, "Navigator"))
        .text();
}

bool RebasePage::operator==(const RebasePage& other) const
{
    // A rebuilt conflicts page with unchanged members still compares equal here, which a
    // comparison of the shared pointers alone would miss.
    return rebase == other.rebase
        && (conflicts == other.conflicts || (conflicts && other.conflicts && *conflicts == *other.conflicts))
        && repository == other.repository && navigator == other.navigator;
}

} // namespace Orvo::ViewModels

/*
 * Builds the text form of a conflicts page, where each member appears as its type name or as
 * "null", so the text tells which objects are set but not which instances they are.
 */
#include "ViewModels/Shell/ConflictsPage.h"

#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

QString ConflictsPage::toString() const
{
    return Domain::RecordText(QStringLiteral("ConflictsPage"))
        .add("Resolution", Detail::pageMember(resolution, "ResolutionViewModel"))
        .add("Conflict", Detail::pageMember(conflict, "ConflictViewModel"))
        .add("WorkingDiff", Detail::pageMember(workingDiff, "WorkingDiffViewModel"))
        .add("Layout", Detail::pageMember(layout, "LayoutPreferences"))
        .add("Navigator", Detail::pageMember(navigator, "Navigator"))
        .text();
}

} // namespace Orvo::ViewModels

/*
 * Gives a pick page its text form and its equality, with the conflicts page written out in full
 * inside the text.
 */
#include "ViewModels/Shell/PickPage.h"

#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

QString PickPage::toString() const
{
    return Domain::RecordText(QStringLiteral("PickPage"))
        .add("Pick", Detail::pageMember(pick, "PickViewModel"))
        .add("Conflicts", conflicts ? conflicts->toString() : QStringLiteral("null"))
        .add("Navigator", Detail::pageMember(navigator, "Navigator"))
        .text();
}

bool PickPage::operator==(const PickPage& other) const
{
    // The null tests come before the dereference, so a page without conflicts can be compared with
    // one that has them.
    return pick == other.pick
        && (conflicts == other.conflicts || (conflicts && other.conflicts && *conflicts == *other.conflicts))
        && navigator == other.navigator;
}

} // namespace Orvo::ViewModels

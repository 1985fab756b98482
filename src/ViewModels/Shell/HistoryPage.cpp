/*
 * Builds the text form of a history page from its pointers, without reading the objects behind
 * them.
 */
#include "ViewModels/Shell/HistoryPage.h"

#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

// pageMember() takes a plain const void*, so forward declarations are enough here. The type names
// are literals that the compiler does not check against the members, so a renamed class must be
// renamed here by hand as well.
QString HistoryPage::toString() const
{
    return Domain::RecordText(QStringLiteral("HistoryPage"))
        .add("History", Detail::pageMember(history, "HistoryViewModel"))
        .add("GoTo", Detail::pageMember(goTo, "GoToCommitViewModel"))
        .add("Stash", Detail::pageMember(stash, "StashViewModel"))
        .add("Branches", Detail::pageMember(branches, "BranchesViewModel"))
        .add("Tags", Detail::pageMember(tags, "TagsViewModel"))
        .add("Revert", Detail::pageMember(revert, "RevertViewModel"))
        .add("CherryPick", Detail::pageMember(cherryPick, "CherryPickViewModel"))
        .add("Reset", Detail::pageMember(reset, "ResetViewModel"))
        .add("Rewrite", Detail::pageMember(rewrite, "RewriteViewModel"))
        .add("Blame", Detail::pageMember(blame, "BlameViewModel"))
        .add("Files", Detail::pageMember(files, "FileActionsViewModel"))
        .add("Layout", Detail::pageMember(layout, "LayoutPreferences"))
        .add("Cancel", Detail::pageMember(cancel, "Command"))
        .text();
}

} // namespace Orvo::ViewModels

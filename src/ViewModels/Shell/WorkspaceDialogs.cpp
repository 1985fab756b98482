/*
 * Builds the text form of a root's dialog set by passing each pointer, with its type name, through
 * the shared page helper.
 */
#include "ViewModels/Shell/WorkspaceDialogs.h"

#include "ViewModels/Shell/PageText.h"

namespace Orvo::ViewModels {

// The defaulted equality picks up a new member by itself; this text shows it only once an add line
// is written.
QString WorkspaceDialogs::toString() const
{
    // Entries keep the members' declaration order.
    return Domain::RecordText(QStringLiteral("WorkspaceDialogs"))
        .add("Revert", Detail::pageMember(revert, "RevertViewModel"))
        .add("CherryPick", Detail::pageMember(cherryPick, "CherryPickViewModel"))
        .add("Reset", Detail::pageMember(reset, "ResetViewModel"))
        .add("Rewrite", Detail::pageMember(rewrite, "RewriteViewModel"))
        .add("RemoteSettings", Detail::pageMember(remoteSettings, "RemoteSettingsViewModel"))
        .add("RepositoryDetails", Detail::pageMember(repositoryDetails, "RepositoryDetailsViewModel"))
        .add("MergeDialog", Detail::pageMember(mergeDialog, "MergeDialogViewModel"))
        .text();
}

} // namespace Orvo::ViewModels

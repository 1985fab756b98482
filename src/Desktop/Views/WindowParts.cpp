/*
 * Holds the lists of part names, each built on the first call and returned by reference, valid for
 * the rest of the program.
 */
#include "Desktop/Views/WindowParts.h"

namespace Orvo::Desktop {

WindowParts::WindowParts(QObject* parent)
    : QObject(parent)
{
}

const QStringList& WindowParts::overlayNames()
{
    // The order is meaningful, as it decides which dialog lies above another: GitSetupOverlay,
    // being last, lies on top.
    static const QStringList names { QStringLiteral("CreateBranchOverlay"), QStringLiteral("RenameBranchOverlay"),
        QStringLiteral("CreateTagOverlay"), QStringLiteral("RevertOverlay"), QStringLiteral("CherryPickOverlay"),
        QStringLiteral("ResetOverlay"), QStringLiteral("RewriteOverlay"), QStringLiteral("RemotesOverlay"),
        QStringLiteral("RepositoryDetailsOverlay"), QStringLiteral("PublishOverlay"),
        QStringLiteral("DeleteBranchOverlay"), QStringLiteral("DeleteTagOverlay"), QStringLiteral("GoToCommitOverlay"),
        QStringLiteral("KeepCommitsOverlay"), QStringLiteral("MergeBranchesOverlay"), QStringLiteral("StashOverlay"),
        QStringLiteral("DropStashOverlay"), QStringLiteral("DiscardOverlay"), QStringLiteral("DiscardHunkOverlay"),
        QStringLiteral("DiscardRecoveryIndexOverlay"), QStringLiteral("RestoreFileOverlay"),
        QStringLiteral("CloneDialog"), QStringLiteral("GitSetupOverlay") };
    return names;
}

const QStringList& WindowParts::all()
{
    // The frame's four names come first, so CreateBranchOverlay has index 0 among the overlays but
    // 4 here. A name added to the overlays appears here by itself.
    static const QStringList names = QStringList { QStringLiteral("ActionsBar"), QStringLiteral("SidebarView"),
        QStringLiteral("Workspace"), QStringLiteral("BlameOverlay") }
        + overlayNames();
    return names;
}

} // namespace Orvo::Desktop

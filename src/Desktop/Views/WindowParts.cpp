#include "Desktop/Views/WindowParts.h"

namespace Orvo::Desktop {

WindowParts::WindowParts(QObject* parent)
    : QObject(parent)
{
}

const QStringList& WindowParts::overlayNames()
{
    static const QStringList names { QStringLiteral("CreateBranchOverlay"), QStringLiteral("RenameBranchOverlay"),
        QStringLiteral("CreateTagOverlay"), QStringLiteral("RevertOverlay"), QStringLiteral("CherryPickOverlay"),
        QStringLiteral("ResetOverlay"), QStringLiteral("RewriteOverlay"), QStringLiteral("RemotesOverlay"),
        QStringLiteral("RepositoryDetailsOverlay"), QStringLiteral("PublishOverlay"),
        QStringLiteral("DeleteBranchOverlay"), QStringLiteral("DeleteTagOverlay"), QStringLiteral("GoToCommitOverlay"),
        QStringLiteral("KeepCommitsOverlay"), QStringLiteral("MergeBranchesOverlay"), QStringLiteral("StashOverlay"),
        QStringLiteral("DropStashOverlay"), QStringLiteral("DiscardOverlay"), QStringLiteral("DiscardHunkOverlay"),
        QStringLiteral("RestoreFileOverlay"), QStringLiteral("CloneDialog"), QStringLiteral("GitSetupOverlay") };
    return names;
}

const QStringList& WindowParts::builtOverlays()
{
    static const QStringList names { QStringLiteral("DiscardOverlay"), QStringLiteral("DiscardHunkOverlay"),
        QStringLiteral("GitSetupOverlay"), QStringLiteral("RestoreFileOverlay"), QStringLiteral("StashOverlay"),
        QStringLiteral("DropStashOverlay"), QStringLiteral("CloneDialog"), QStringLiteral("MergeBranchesOverlay"),
        QStringLiteral("RemotesOverlay"), QStringLiteral("RevertOverlay"), QStringLiteral("CherryPickOverlay"),
        QStringLiteral("ResetOverlay"), QStringLiteral("RewriteOverlay"),
        // The branch, tag and go-to dialogs.
        QStringLiteral("CreateBranchOverlay"), QStringLiteral("RenameBranchOverlay"),
        QStringLiteral("DeleteBranchOverlay"), QStringLiteral("CreateTagOverlay"), QStringLiteral("DeleteTagOverlay"),
        QStringLiteral("GoToCommitOverlay"), QStringLiteral("KeepCommitsOverlay"),
        QStringLiteral("RepositoryDetailsOverlay") };

    return names;
}

QStringList WindowParts::placeholders() const
{
    QStringList names;
    for (const QString& name : overlayNames())
        if (!builtOverlays().contains(name))
            names.append(name);
    return names;
}

const QStringList& WindowParts::all()
{
    static const QStringList names = QStringList { QStringLiteral("ActionsBar"), QStringLiteral("SidebarView"),
        QStringLiteral("Workspace"), QStringLiteral("BlameOverlay") }
        + overlayNames();
    return names;
}

} // namespace Orvo::Desktop

#pragma once

#include "ViewModels/Shell/FeatureTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The view models of one repository root that each serve a dialog, as its feature set holds them and the window's
// dialogs bind them; the pages and bars only reach their open commands. A new dialog is one member here and the
// line of the feature set's factory that makes it.
struct WorkspaceDialogs {
    Q_GADGET
    // A value type of the QML module: the window's dialogs bind through a "workspaceDialogs" property.
    QML_VALUE_TYPE(workspaceDialogs)
    // The commit actions of the history: revert, cherry-pick, reset and edit commits.
    Q_PROPERTY(Orvo::ViewModels::RevertViewModel* revert MEMBER revert FINAL)
    Q_PROPERTY(Orvo::ViewModels::CherryPickViewModel* cherryPick MEMBER cherryPick FINAL)
    Q_PROPERTY(Orvo::ViewModels::ResetViewModel* reset MEMBER reset FINAL)
    Q_PROPERTY(Orvo::ViewModels::RewriteViewModel* rewrite MEMBER rewrite FINAL)
    Q_MOC_INCLUDE("ViewModels/Revert/RevertViewModel.h")
    Q_MOC_INCLUDE("ViewModels/CherryPick/CherryPickViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Reset/ResetViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Rewrite/RewriteViewModel.h")
    // The remotes dialog and the repository details dialog (the actions bar's buttons).
    Q_PROPERTY(Orvo::ViewModels::RemoteSettingsViewModel* remoteSettings MEMBER remoteSettings FINAL)
    Q_PROPERTY(Orvo::ViewModels::RepositoryDetailsViewModel* repositoryDetails MEMBER repositoryDetails FINAL)
    Q_MOC_INCLUDE("ViewModels/Sync/RemoteSettingsViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Details/RepositoryDetailsViewModel.h")
    // The dialog that merges or rebases branches (the tool bar's Merge button and Ctrl+Shift+M).
    Q_PROPERTY(Orvo::ViewModels::MergeDialogViewModel* mergeDialog MEMBER mergeDialog FINAL)
    Q_MOC_INCLUDE("ViewModels/MergeDialog/MergeDialogViewModel.h")

public:
    RevertViewModel* revert = nullptr;
    CherryPickViewModel* cherryPick = nullptr;
    ResetViewModel* reset = nullptr;
    RewriteViewModel* rewrite = nullptr;
    RemoteSettingsViewModel* remoteSettings = nullptr;
    RepositoryDetailsViewModel* repositoryDetails = nullptr;
    MergeDialogViewModel* mergeDialog = nullptr;

    QString toString() const;
    bool operator==(const WorkspaceDialogs& other) const = default;
};

} // namespace Orvo::ViewModels

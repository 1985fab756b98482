#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// What the history and search sections bind to; Cancel is the shell's cancel command.
struct HistoryPage {
    Q_GADGET
    // A value type of the QML module: the page's view binds through a "historyPage" property.
    QML_VALUE_TYPE(historyPage)
    Q_PROPERTY(Orvo::ViewModels::HistoryViewModel* history MEMBER history FINAL)
    Q_MOC_INCLUDE("ViewModels/History/HistoryViewModel.h")
    // Going to a double-clicked commit, the stash preview's actions and the row menu's new branch and tag.
    Q_PROPERTY(Orvo::ViewModels::GoToCommitViewModel* goTo MEMBER goTo FINAL)
    Q_PROPERTY(Orvo::ViewModels::StashViewModel* stash MEMBER stash FINAL)
    Q_PROPERTY(Orvo::ViewModels::BranchesViewModel* branches MEMBER branches FINAL)
    Q_PROPERTY(Orvo::ViewModels::TagsViewModel* tags MEMBER tags FINAL)
    // The commit actions of the row menu and the details pane.
    Q_PROPERTY(Orvo::ViewModels::RevertViewModel* revert MEMBER revert FINAL)
    Q_PROPERTY(Orvo::ViewModels::CherryPickViewModel* cherryPick MEMBER cherryPick FINAL)
    Q_PROPERTY(Orvo::ViewModels::ResetViewModel* reset MEMBER reset FINAL)
    Q_PROPERTY(Orvo::ViewModels::RewriteViewModel* rewrite MEMBER rewrite FINAL)
    Q_MOC_INCLUDE("ViewModels/Revert/RevertViewModel.h")
    Q_MOC_INCLUDE("ViewModels/CherryPick/CherryPickViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Reset/ResetViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Rewrite/RewriteViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Branches/GoToCommitViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Stash/StashViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Branches/BranchesViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Tags/TagsViewModel.h")
    Q_PROPERTY(Orvo::Application::LayoutPreferences* layout MEMBER layout FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancel MEMBER cancel FINAL)
    // The file actions of the commit details pane's rows.
    Q_PROPERTY(Orvo::ViewModels::FileActionsViewModel* files MEMBER files FINAL)
    // The blame view of the commit details pane's rows.
    Q_PROPERTY(Orvo::ViewModels::BlameViewModel* blame MEMBER blame FINAL)
    Q_MOC_INCLUDE("ViewModels/History/BlameViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/FileActionsViewModel.h")
    Q_MOC_INCLUDE("Application/Live/LayoutPreferences.h")
    Q_MOC_INCLUDE("ViewModels/Commands/Command.h")

public:
    HistoryViewModel* history = nullptr;
    GoToCommitViewModel* goTo = nullptr;
    StashViewModel* stash = nullptr;
    BranchesViewModel* branches = nullptr;
    TagsViewModel* tags = nullptr;
    RevertViewModel* revert = nullptr;
    CherryPickViewModel* cherryPick = nullptr;
    ResetViewModel* reset = nullptr;
    RewriteViewModel* rewrite = nullptr;
    BlameViewModel* blame = nullptr;
    FileActionsViewModel* files = nullptr;
    Application::LayoutPreferences* layout = nullptr;
    Command* cancel = nullptr;

    QString toString() const;
    bool operator==(const HistoryPage& other) const = default;
};

} // namespace Orvo::ViewModels

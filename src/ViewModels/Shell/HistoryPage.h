#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Orvo::ViewModels {

// What the history and search sections bind to; Cancel is the shell's cancel command.
struct HistoryPage {
    Q_GADGET
    Q_PROPERTY(Orvo::ViewModels::HistoryViewModel* history MEMBER history)
    Q_MOC_INCLUDE("ViewModels/History/HistoryViewModel.h")
    Q_PROPERTY(Orvo::Application::LayoutPreferences* layout MEMBER layout)
    Q_PROPERTY(Orvo::ViewModels::Command* cancel MEMBER cancel)
    // The file actions of the commit details pane's rows.
    Q_PROPERTY(Orvo::ViewModels::FileActionsViewModel* files MEMBER files)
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

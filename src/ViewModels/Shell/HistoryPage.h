#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QString>

#include <memory>

namespace Orvo::ViewModels {

// What the history and search sections bind to; Cancel is the shell's cancel command.
struct HistoryPage {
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

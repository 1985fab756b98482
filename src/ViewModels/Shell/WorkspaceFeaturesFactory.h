#pragma once

#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Shell/WorkspaceFeatures.h"

#include <QCoroTask>
#include <QString>

#include <functional>

namespace Orvo::Application {
class AccountsModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class Navigator;

// What a feature set reaches outside itself: the window (none until it attached itself) and opening a folder as the
// current repository (by default nothing opens), and the signed-in accounts (without them the set has no sync
// panel).
struct WorkspaceLinks {
    HostSource host;
    std::function<QCoro::Task<>(QString)> openRepository;
    Application::AccountsModel* accounts = nullptr;
    // The window's navigator, for the views that move to another section (none: they stay).
    Navigator* navigator = nullptr;
};

// Builds the feature set of one repository root: a fresh scope (so the set's detach action is its own) and the
// view models that exist for a root, owned by the scope. The composition root calls it for every root the
// workbench presents.
class WorkspaceFeaturesFactory {
public:
    WorkspaceFeatures create(Application::Repository& repository, const WorkspaceLinks& links = {}) const;
};

} // namespace Orvo::ViewModels

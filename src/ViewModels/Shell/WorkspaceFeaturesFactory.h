#pragma once

#include "Application/Live/IDiffPresentationBuilder.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Shell/WorkspaceFeatures.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace Orvo::Application {
class AccountsModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

class Navigator;

// What a feature set reaches outside itself: the window (none until it attached itself) and opening a folder as the
// current repository (by default nothing opens), and the signed-in accounts (without them the set has no sync
// panel). The navigator, when given, is the process's: the history list follows its section (without one the set
// has no history list).
struct WorkspaceLinks {
    HostSource host;
    std::function<QCoro::Task<>(QString)> openRepository;
    Application::AccountsModel* accounts = nullptr;
    // The shell's navigator, which decides whether the working diff is shown and which the views that move to
    // another section use; without it the set has no working diff and those views stay.
    Navigator* navigator = nullptr;
    // The process's one diff builder; without it the set builds its diffs through a builder of its own.
    std::shared_ptr<Application::IDiffPresentationBuilder> diffBuilder;
};

// Builds the feature set of one repository root: a fresh scope (so the set's detach action is its own) and the
// view models that exist for a root, owned by the scope. The composition root calls it for every root the
// workbench presents.
class WorkspaceFeaturesFactory {
public:
    WorkspaceFeatures create(Application::Repository& repository, const WorkspaceLinks& links = {}) const;
};

} // namespace Orvo::ViewModels

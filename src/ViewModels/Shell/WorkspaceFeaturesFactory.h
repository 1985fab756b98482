#pragma once

#include "ViewModels/Shell/WorkspaceFeatures.h"

namespace Orvo::ViewModels {

// Builds the feature set of one repository root: a fresh scope (so the set's detach action is its own) and the
// view models that exist for a root. The composition root calls it for every root the workbench presents.
class WorkspaceFeaturesFactory {
public:
    WorkspaceFeatures create(Application::Repository& repository) const;
};

} // namespace Orvo::ViewModels

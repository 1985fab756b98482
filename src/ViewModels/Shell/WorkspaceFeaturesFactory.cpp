#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

namespace Orvo::ViewModels {

WorkspaceFeatures WorkspaceFeaturesFactory::create(Application::Repository& repository) const
{
    WorkspaceFeatures features;
    features.repository = &repository;
    features.detach = DetachAction(std::make_shared<WorkspaceScope>());
    return features;
}

} // namespace Orvo::ViewModels

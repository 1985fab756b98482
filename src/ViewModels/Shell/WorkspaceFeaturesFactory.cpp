#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/MissingRepositoryModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusSelection.h"
#include "ViewModels/Sync/ForcePushViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"

namespace Orvo::ViewModels {

WorkspaceFeatures WorkspaceFeaturesFactory::create(
    Application::Repository& repository, const WorkspaceLinks& links) const
{
    WorkspaceFeatures features;
    features.repository = &repository;
    auto scope = std::make_shared<WorkspaceScope>();
    // One selection of the status lists, shared by the page's view models.
    auto* selection = new StatusSelection(scope.get());
    features.fileStatus = new FileStatusViewModel(repository, *selection, scope.get());
    features.commit = new CommitViewModel(repository, *selection, scope.get());
    features.discard = new DiscardViewModel(repository, *selection, scope.get());
    features.files = new FileActionsViewModel(repository, scope.get());
    features.files->setHostSource(links.host);
    if (links.openRepository)
        features.files->setOpenRepository(links.openRepository);
    if (links.accounts) {
        auto* missing = new Application::MissingRepositoryModel(repository.remotes(), *links.accounts, scope.get());
        features.sync = new SyncViewModel(repository.remotes(), *missing, scope.get());
    }
    features.forcePush = new ForcePushViewModel(repository.remotes(), links.navigator, scope.get());
    features.remoteSettings = new RemoteSettingsViewModel(repository, scope.get());
    features.detach = DetachAction(std::move(scope));
    return features;
}

} // namespace Orvo::ViewModels

#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QPointer>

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
    if (Navigator* navigator = links.navigator) {
        features.history = new HistoryViewModel(repository, *navigator, scope.get());
        features.history->setHostSource(links.host);
        HistoryViewModel* history = features.history;
        scope->track(
            QObject::connect(navigator, &Navigator::sectionChanged, history, &HistoryViewModel::followSection));
        scope->track(QObject::connect(navigator, &Navigator::reselected, history, &HistoryViewModel::reselect));
    }
    features.repositoryDetails = new RepositoryDetailsViewModel(repository.details(), scope.get());
    features.repositoryDetails->setHostSource(links.host);
    if (HistoryViewModel* history = features.history)
        features.repositoryDetails->setSearchPerson(
            [history = QPointer<HistoryViewModel>(history)](const QString& email) {
                if (history)
                    history->search(email);
            });
    features.detach = DetachAction(std::move(scope));
    return features;
}

} // namespace Orvo::ViewModels

#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusSelection.h"
#include "ViewModels/Tags/TagsViewModel.h"

#include <QPointer>

namespace Orvo::ViewModels {

namespace {

// Shows the commit in the history list while that list still exists.
QCoro::Task<> findCommitIn(QPointer<HistoryViewModel> history, QString id)
{
    if (!history)
        co_return;
    QCoro::Task<> finding = history->findCommitAsync(std::move(id));
    co_await std::move(finding);
}

} // namespace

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
    features.branches = new BranchesViewModel(repository, scope.get());
    features.branches->setHostSource(links.host);
    features.tags = new TagsViewModel(repository, scope.get());
    if (Navigator* navigator = links.navigator) {
        features.history = new HistoryViewModel(repository, *navigator, scope.get());
        features.history->setHostSource(links.host);
        HistoryViewModel* history = features.history;
        scope->track(
            QObject::connect(navigator, &Navigator::sectionChanged, history, &HistoryViewModel::followSection));
        scope->track(QObject::connect(navigator, &Navigator::reselected, history, &HistoryViewModel::reselect));
        features.stash = new StashViewModel(repository, *navigator, scope.get());
        features.discard->setOpenStash(features.stash->openStashCommand());
        features.goTo = new GoToCommitViewModel(repository, *navigator, scope.get());
        features.goTo->setOpenStash(features.stash->openStashCommand());
        features.tags->setFindCommit([history = QPointer<HistoryViewModel>(history)](
                                         QString id) { return findCommitIn(history, std::move(id)); });
    }
    features.detach = DetachAction(std::move(scope));
    return features;
}

} // namespace Orvo::ViewModels

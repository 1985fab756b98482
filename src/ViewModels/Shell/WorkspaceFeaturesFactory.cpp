#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/DiffReader.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusSelection.h"

namespace Orvo::ViewModels {

WorkspaceFeatures WorkspaceFeaturesFactory::create(
    Application::Repository& repository, const WorkspaceLinks& links) const
{
    WorkspaceFeatures features;
    features.repository = &repository;
    auto scope = std::make_shared<WorkspaceScope>();
    // One selection of the status lists, shared by the page's view models.
    auto* selection = new StatusSelection(scope.get());
    std::shared_ptr<Application::IDiffPresentationBuilder> diffBuilder
        = links.diffBuilder ? links.diffBuilder : std::make_shared<Application::BackgroundDiffBuilder>();
    if (links.navigator) {
        auto* workingReader = new Application::DiffReader(
            diffBuilder, Domain::DiffMessages::workingTree(), &repository.cancelRegistry(), scope.get());
        features.workingDiff
            = new WorkingDiffViewModel(repository.status(), *selection, *workingReader, *links.navigator, scope.get());
        // Entering a section shows, or clears, the selected row's diff.
        WorkingDiffViewModel* workingDiff = features.workingDiff;
        scope->track(QObject::connect(links.navigator, &Navigator::sectionChanged, workingDiff,
            [workingDiff, selection] { workingDiff->show(selection->selectedStatus(), false); }));
    }
    features.fileStatus = new FileStatusViewModel(repository, *selection, scope.get());
    features.commit = new CommitViewModel(repository, *selection, scope.get());
    features.discard = new DiscardViewModel(repository, *selection, scope.get());
    features.files = new FileActionsViewModel(repository, scope.get());
    features.files->setHostSource(links.host);
    if (links.openRepository)
        features.files->setOpenRepository(links.openRepository);
    features.detach = DetachAction(std::move(scope));
    return features;
}

} // namespace Orvo::ViewModels

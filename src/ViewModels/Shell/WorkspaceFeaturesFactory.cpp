/*
 * Builds the view models of one repository root and wires them to each other and to the shell's
 * navigator. A fresh scope becomes the parent of the view models, and the finished record carries
 * that scope away inside its detach action. Statement order matters, because later view models
 * take references, commands or pointers from earlier ones. Connections to the navigator, which
 * outlives the set, go through the scope's track, so that detach cuts them even while copies of
 * the record keep the view models alive.
 */
#include "ViewModels/Shell/WorkspaceFeaturesFactory.h"

#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/DiffReader.h"
#include "Application/Live/Repository.h"
#include "Application/Publish/PublishAccountsModel.h"
#include "Application/Sync/MissingRepositoryModel.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "ViewModels/Branches/BranchesViewModel.h"
#include "ViewModels/Branches/GoToCommitViewModel.h"
#include "ViewModels/CherryPick/CherryPickViewModel.h"
#include "ViewModels/Conflicts/ConflictViewModel.h"
#include "ViewModels/Conflicts/ResolutionViewModel.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/History/BlameViewModel.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Merge/MergeViewModel.h"
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Publish/PublishViewModel.h"
#include "ViewModels/Rebase/RebaseViewModel.h"
#include "ViewModels/Reset/ResetViewModel.h"
#include "ViewModels/Revert/PickViewModel.h"
#include "ViewModels/Revert/RevertViewModel.h"
#include "ViewModels/Rewrite/RewriteViewModel.h"
#include "ViewModels/Stash/StashViewModel.h"
#include "ViewModels/Status/CommitViewModel.h"
#include "ViewModels/Status/DiscardViewModel.h"
#include "ViewModels/Status/FileActionsViewModel.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/RecoveryIndexViewModel.h"
#include "ViewModels/Status/StatusSelection.h"
#include "ViewModels/Sync/ForcePushViewModel.h"
#include "ViewModels/Sync/RemoteSettingsViewModel.h"
#include "ViewModels/Sync/SyncViewModel.h"
#include "ViewModels/Tags/TagsViewModel.h"
#include <QPointer>

namespace Orvo::ViewModels {

namespace {

// Shows the commit in the history list while that list still exists. A plain function, so that its arguments
// live in the coroutine's frame.
QCoro::Task<> findCommitIn(QPointer<HistoryViewModel> history, QString id)
{
    // The QPointer turns null when the history list is deleted, so a late request from the tags or
    // blame view ends here quietly.
    if (!history)
        co_return;
    // The pointer is not used again after the await, so the list may go away while the search is
    // suspended without this coroutine touching it.
    QCoro::Task<> finding = history->findCommitAsync(std::move(id));
    co_await std::move(finding);
}

// Opens the merge dialog with the branch as its source while the merge side still exists.
QCoro::Task<> openMergeWith(QPointer<MergeBranchesViewModel> merge, Domain::BranchInfo branch)
{
    // The branches view can outlive the merge side during teardown; the request then completes
    // without opening anything.
    if (!merge)
        co_return;
    QCoro::Task<> opening = merge->openForAsync(std::move(branch));
    co_await std::move(opening);
}

} // namespace

// What exists depends on the links. With the default links, workingDiff, history, stash and goTo
// stay null for want of a navigator, and sync and publish for want of accounts, while forcePush,
// resolution and the merge and rebase view models are still made. Users of the record must check
// those six pointers.
WorkspaceFeatures WorkspaceFeaturesFactory::create(
    Application::Repository& repository, const WorkspaceLinks& links) const
{
    WorkspaceFeatures features;
    features.repository = &repository;
    // The scope has no QObject parent, as the shared pointer alone decides its lifetime. If a
    // constructor below throws, this local releases the scope, which deletes the children made so
    // far.
    auto scope = std::make_shared<WorkspaceScope>();
    // One selection of the status lists, shared by the page's view models.
    auto* selection = new StatusSelection(scope.get());
    // The working diff's reader and the commit details' reader both get this one builder, whether
    // it came from the links or was made here.
    std::shared_ptr<Application::IDiffPresentationBuilder> diffBuilder
        = links.diffBuilder ? links.diffBuilder : std::make_shared<Application::BackgroundDiffBuilder>();
    if (links.navigator) {
        auto* workingReader = new Application::DiffReader(
            diffBuilder, Domain::DiffMessages::workingTree(), &repository.cancelRegistry(), scope.get());
        // The view model takes the reader by reference and does not get it as a child, so the
        // reader is parented to the scope to live as long as the set.
        features.workingDiff
            = new WorkingDiffViewModel(repository.status(), *selection, *workingReader, *links.navigator, scope.get());
        // Entering a section shows, or clears, the selected row's diff.
        WorkingDiffViewModel* workingDiff = features.workingDiff;
        // Passing workingDiff as the context object ends the connection when that view model dies;
        // track ends it earlier, at detach. Qt calls slots in the order they were connected, so on
        // a section change the working diff reacts first, then the history, then the resolution,
        // and the blame closes last.
        scope->track(QObject::connect(links.navigator, &Navigator::sectionChanged, workingDiff,
            [workingDiff, selection] { workingDiff->show(selection->selectedStatus(), false); }));
    }
    features.fileStatus = new FileStatusViewModel(repository, *selection, scope.get());
    features.commit = new CommitViewModel(repository, *selection, scope.get());
    features.discard = new DiscardViewModel(repository, *selection, scope.get());
    features.recoveryIndex = new RecoveryIndexViewModel(repository, scope.get());
    features.files = new FileActionsViewModel(repository, scope.get());
    features.files->setHostSource(links.host);
    // An empty function is not handed over, so the view model keeps its own default.
    if (links.openRepository)
        features.files->setOpenRepository(links.openRepository);
    features.blame = new BlameViewModel(repository, scope.get());
    features.branches = new BranchesViewModel(repository, scope.get());
    features.branches->setHostSource(links.host);
    features.tags = new TagsViewModel(repository, scope.get());
    // History and stash come first in this block because the links that follow need them: the
    // stash command goes to discard and goTo, and the history to tags and blame.
    if (Navigator* navigator = links.navigator) {
        features.history = new HistoryViewModel(repository, *navigator, scope.get());
        features.history->setHostSource(links.host);
        HistoryViewModel* history = features.history;
        features.stash = new StashViewModel(repository, *navigator, scope.get());
        // Discard was made before the stash view model, so it gets the command through a setter.
        // It is the same command object that goTo and both branch dialogs receive, owned by the
        // stash view model, so they all share one enabled state.
        features.discard->setOpenStash(features.stash->openStashCommand());
        features.goTo = new GoToCommitViewModel(repository, *navigator, scope.get());
        features.goTo->setOpenStash(features.stash->openStashCommand());
        // Tags and history are siblings under the scope and neither owns the other, hence a
        // QPointer instead of a raw pointer in the callback.
        features.tags->setFindCommit([history = QPointer<HistoryViewModel>(history)](
                                         QString id) { return findCommitIn(history, std::move(id)); });
        scope->track(
            QObject::connect(navigator, &Navigator::sectionChanged, history, &HistoryViewModel::followSection));
        scope->track(QObject::connect(navigator, &Navigator::reselected, history, &HistoryViewModel::reselect));
        // The details pane of the selected commit, with a diff reader of its own for the commit's file diffs.
        history->setDetails(new CommitDetailsViewModel(history->model().details(),
            new Application::DiffReader(diffBuilder, Domain::DiffMessages::commit(), &repository.cancelRegistry()),
            history));
        // Show commit in the blame view finds the commit in the history.
        features.blame->setFindCommit([history = QPointer<HistoryViewModel>(history)](
                                          QString id) { return findCommitIn(history, std::move(id)); });
    }
    features.dialogs.repositoryDetails = new RepositoryDetailsViewModel(repository.details(), scope.get());
    features.dialogs.repositoryDetails->setHostSource(links.host);
    // Without a history list there is nothing to search, so the details dialog gets no person
    // search at all.
    if (HistoryViewModel* history = features.history)
        features.dialogs.repositoryDetails->setSearchPerson(
            [history = QPointer<HistoryViewModel>(history)](const QString& email) {
                // The search is a plain call with no await, so checking the pointer inside the
                // lambda is enough and no coroutine helper is needed.
                if (history)
                    history->search(email);
            });
    // Takes the navigator as a pointer that may be null, unlike the view models above that take a
    // reference, so it is made outside the navigator block.
    features.resolution = new ResolutionViewModel(repository, *selection, links.navigator, scope.get());
    features.resolution->setHostSource(links.host);
    if (Navigator* navigator = links.navigator) {
        // Entering the merge, rebase or pick page shows its selected resolved file again; entering any section closes
        // the blame.
        scope->track(QObject::connect(
            navigator, &Navigator::sectionChanged, features.resolution, &ResolutionViewModel::showSelection));
        BlameViewModel* blame = features.blame;
        // The raw blame pointer is sound in this lambda because blame is also the context object:
        // once it is destroyed, Qt no longer calls the lambda.
        scope->track(
            QObject::connect(navigator, &Navigator::sectionChanged, blame, [blame] { blame->setIsOpen(false); }));
    }
    features.conflict = new ConflictViewModel(repository, scope.get());
    features.merge = new MergeViewModel(repository, scope.get());
    features.rebase = new RebaseViewModel(repository, scope.get());
    features.pick = new PickViewModel(repository, scope.get());
    features.mergeBranches = new MergeBranchesViewModel(repository, links.navigator, scope.get());
    features.rebaseBranch = new RebaseBranchViewModel(repository, links.navigator, scope.get());
    // Must follow both branch view models, since it dereferences them.
    features.dialogs.mergeDialog
        = new MergeDialogViewModel(repository, *features.mergeBranches, *features.rebaseBranch, scope.get());
    // Null exactly when the links have no navigator; the two branch view models then keep no stash
    // command.
    if (StashViewModel* stash = features.stash) {
        features.mergeBranches->setOpenStash(stash->openStashCommand());
        features.rebaseBranch->setOpenStash(stash->openStashCommand());
    }
    // Branches is made long before mergeBranches, so this link can only be set here.
    features.branches->setOpenMerge([merge = QPointer<MergeBranchesViewModel>(features.mergeBranches)](
                                        Domain::BranchInfo branch) { return openMergeWith(merge, std::move(branch)); });
    // The commit actions of the history: each asks before git runs.
    features.dialogs.revert = new RevertViewModel(repository, scope.get());
    features.dialogs.cherryPick = new CherryPickViewModel(repository, scope.get());
    features.dialogs.reset = new ResetViewModel(repository, scope.get());
    features.dialogs.rewrite = new RewriteViewModel(repository, scope.get());
    if (links.accounts) {
        // A child of the scope, because the sync view model only receives a reference to it.
        auto* missing = new Application::MissingRepositoryModel(repository.remotes(), *links.accounts, scope.get());
        features.sync = new SyncViewModel(repository.remotes(), *missing, scope.get());
        // The publish view model first takes a reference to this model and then its ownership. The
        // two steps cannot be swapped, as the unique pointer is null once moved from. The
        // reference stays valid, because the move hands over the pointer and leaves the model at
        // its address. Should the constructor throw, the unique pointer still frees the model.
        auto publishAccounts = std::make_unique<Application::PublishAccountsModel>(*links.accounts, repository);
        features.publish
            = new PublishViewModel(*publishAccounts, repository.remotes(), repository.branches(), scope.get());
        features.publish->adoptAccountsModel(std::move(publishAccounts));
    }
    // Needs only the remotes, so it exists without signed-in accounts too.
    features.forcePush = new ForcePushViewModel(repository.remotes(), links.navigator, scope.get());
    features.dialogs.remoteSettings = new RemoteSettingsViewModel(repository, scope.get());
    // Moving leaves the local scope null, so anything parented to scope.get() has to be created
    // above this line. From here the record's detach action is what keeps the set alive.
    features.detach = DetachAction(std::move(scope));
    return features;
}

} // namespace Orvo::ViewModels

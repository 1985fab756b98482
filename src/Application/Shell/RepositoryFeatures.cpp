// The feature models of one open repository: the one file that includes them all. A new feature model is made
// here, in its place in the order, and reached through one accessor of the Repository root.
#include "Application/Branches/BranchesModel.h"
#include "Application/CherryPick/CherryPickModel.h"
#include "Application/Commit/AmendModel.h"
#include "Application/Commit/CoAuthorsModel.h"
#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/BlameModel.h"
#include "Application/Live/FileVersionsModel.h"
#include "Application/Live/HistoryModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "Application/Live/StashesModel.h"
#include "Application/Live/TagsModel.h"
#include "Application/Merge/MergeFlow.h"
#include "Application/Merge/MergeModel.h"
#include "Application/Rebase/RebaseModel.h"
#include "Application/Rebase/RewriteModel.h"
#include "Application/Reset/ResetModel.h"
#include "Application/Revert/PickModel.h"
#include "Application/Revert/RevertModel.h"
#include "Application/Sync/RemoteSettingsModel.h"
#include "Application/Sync/RemotesModel.h"

#include <memory>

namespace Orvo::Application {

// Destroyed in the reverse order of the members: the models made last, which may follow earlier ones, go first.
struct RepositoryFeatures {
    // The members stand in the order in which makeFeatures fills them. Keep both orders the same,
    // since the members' order alone decides which model is destroyed while which others still
    // exist.
    std::unique_ptr<BlameModel> blame;
    std::unique_ptr<FileVersionsModel> fileVersions;
    std::unique_ptr<RepositoryDetailsModel> details;
    std::unique_ptr<TagsModel> tags;
    // Must stand before history: the handler connected in makeFeatures reads this model through a
    // raw pointer on behalf of the history model, so history has to go first.
    std::unique_ptr<StashesModel> stashes;
    std::unique_ptr<HistoryModel> history;
    std::unique_ptr<RemotesModel> remotes;
    std::unique_ptr<ConflictsModel> conflicts;
    std::unique_ptr<RemoteSettingsModel> remoteSettings;
    std::unique_ptr<BranchesModel> branches;
    // Must stand between remotes and merge. It is constructed with a reference to the remotes
    // model and is itself passed by reference to the merge model, so destruction has to run merge,
    // mergeFlow, remotes. It has no accessor below.
    std::unique_ptr<MergeFlow> mergeFlow;
    std::unique_ptr<MergeModel> merge;
    std::unique_ptr<AmendModel> amend;
    std::unique_ptr<CoAuthorsModel> coAuthors;
    std::unique_ptr<RebaseModel> rebase;
    std::unique_ptr<RewriteModel> rewrite;
    std::unique_ptr<PickModel> pick;
    std::unique_ptr<RevertModel> revert;
    std::unique_ptr<CherryPickModel> cherryPick;
    std::unique_ptr<ResetModel> reset;
};

// Deleting needs the complete struct, or the models' destructors would not run. With the body
// here, code that merely holds features_ needs none of the model headers. A unique_ptr does not
// call its deleter for a null pointer.
void Repository::FeaturesDeleter::operator()(RepositoryFeatures* features) const noexcept
{
    delete features;
}

// Each model is stored as soon as it is made, so a later one may reach an earlier one through the root.
void Repository::makeFeatures()
{
    // The empty struct goes into features_ before the first model is built, because each
    // constructor below receives *this and may call an accessor. At that moment every pointer in
    // it is still null and is filled line by line.
    features_.reset(new RepositoryFeatures);
    RepositoryFeatures& made = *features_;
    made.blame = std::make_unique<BlameModel>(*this, services_.workspace);
    made.fileVersions = std::make_unique<FileVersionsModel>(*this, services_.workspace, services_.statusBar);
    made.details = std::make_unique<RepositoryDetailsModel>(*this, services_.workspace);
    // Qt calls directly connected slots of one signal in the order of connection, so moving this
    // line past another listener of settled changes who reacts first. The connection ends by
    // itself when either side is destroyed.
    connect(status_.get(), &StatusModel::settled, made.blame.get(), &BlameModel::follow);
    // The aliasing constructor of shared_ptr: the pointer leads to what branchWorkspace() returns,
    // while the ownership is shared with services_.workspace. A model that keeps a copy therefore
    // keeps the whole workspace alive. The sync and live pointers below are made the same way.
    const std::shared_ptr<IBranchWorkspace> branches(services_.workspace, services_.branchWorkspace());
    made.tags = std::make_unique<TagsModel>(*this, branches);
    made.stashes = std::make_unique<StashesModel>(*this, branches);
    made.history = std::make_unique<HistoryModel>(*this, services_.workspace);
    // A previewed stash that left the list is no longer shown.
    connect(&made.stashes->stashes(), &LoaderBase::valueChanged, made.history.get(),
        [history = made.history.get(), stashes = made.stashes.get()] {
            // Nothing is taken from the signal, so the list is read from the loader at the time of
            // the call. The history model is also the context object of the connection, so this
            // does not run after it is gone.
            history->followStashes(stashes->stashes().value());
        });
    const std::shared_ptr<ISyncWorkspace> sync(services_.workspace, services_.syncWorkspace());
    made.remotes = std::make_unique<RemotesModel>(*this, sync, services_.statusBar);
    // Before the models of the operations that own conflicts: their handlers of a snapshot see its files.
    made.conflicts = std::make_unique<ConflictsModel>(
        *this, std::shared_ptr<ILiveRepositoryWorkspace>(services_.workspace, services_.liveWorkspace()));
    made.remoteSettings = std::make_unique<RemoteSettingsModel>(*this, branches);
    made.branches = std::make_unique<BranchesModel>(*this, branches, services_.statusBar);
    // Dereferences made.remotes, so it cannot move above the line that makes the remotes model;
    // the merge model in turn needs this flow to exist.
    made.mergeFlow = std::make_unique<MergeFlow>(*this, *made.remotes, services_.statusBar);
    made.merge = std::make_unique<MergeModel>(*this, branches, *made.mergeFlow);
    made.amend = std::make_unique<AmendModel>(*this, services_.workspace, services_.statusBar);
    made.coAuthors = std::make_unique<CoAuthorsModel>(*this, services_.workspace);
    // After the models whose state of the same snapshot they read.
    made.rebase = std::make_unique<RebaseModel>(*this, branches);
    made.rewrite = std::make_unique<RewriteModel>(*this, branches);
    made.pick = std::make_unique<PickModel>(*this);
    made.revert = std::make_unique<RevertModel>(*this);
    made.cherryPick = std::make_unique<CherryPickModel>(*this, branches);
    made.reset = std::make_unique<ResetModel>(*this, branches);
}

// Clears the review mark, then has the remotes read again unless a read is already scheduled or
// running. A refresh that completes in the middle of such a read thus leaves it alone instead of
// beginning a second one.
void Repository::completeRefresh()
{
    setNeedsReview(false);
    RemotesModel& remotes = *features_->remotes;
    if (!remotes.readScheduled() && !remotes.isReading())
        remotes.begin();
}

// This accessor and those below dereference without a check, so makeFeatures must have run. During
// makeFeatures only models made earlier may be asked for: the constructor of HistoryModel may call
// stashes(), but reset() would still dereference null there.
BlameModel& Repository::blame() noexcept
{
    return *features_->blame;
}
FileVersionsModel& Repository::fileVersions() noexcept
{
    return *features_->fileVersions;
}
RepositoryDetailsModel& Repository::details() noexcept
{
    return *features_->details;
}
TagsModel& Repository::tags() noexcept
{
    return *features_->tags;
}
StashesModel& Repository::stashes() noexcept
{
    return *features_->stashes;
}
HistoryModel& Repository::history() noexcept
{
    return *features_->history;
}
RemotesModel& Repository::remotes() noexcept
{
    return *features_->remotes;
}
ConflictsModel& Repository::conflicts() noexcept
{
    return *features_->conflicts;
}
RemoteSettingsModel& Repository::remoteSettings() noexcept
{
    return *features_->remoteSettings;
}
BranchesModel& Repository::branches() noexcept
{
    return *features_->branches;
}
MergeModel& Repository::merge() noexcept
{
    return *features_->merge;
}
AmendModel& Repository::amend() noexcept
{
    return *features_->amend;
}
CoAuthorsModel& Repository::coAuthors() noexcept
{
    return *features_->coAuthors;
}
RebaseModel& Repository::rebase() noexcept
{
    return *features_->rebase;
}
RewriteModel& Repository::rewrite() noexcept
{
    return *features_->rewrite;
}
PickModel& Repository::pick() noexcept
{
    return *features_->pick;
}
RevertModel& Repository::revert() noexcept
{
    return *features_->revert;
}
CherryPickModel& Repository::cherryPick() noexcept
{
    return *features_->cherryPick;
}
// Hands out the model and resets nothing; it is not related to the reset of the smart pointer
// features_.
ResetModel& Repository::reset() noexcept
{
    return *features_->reset;
}

} // namespace Orvo::Application

#include "Application/Live/Repository.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/BlameModel.h"
#include "Application/Live/FileVersionsModel.h"
#include "Application/Live/HistoryModel.h"
#include "Application/Live/RepositoryDetailsModel.h"
#include "Application/Live/StashesModel.h"
#include "Application/Live/TagsModel.h"
#include "Application/Merge/MergeFlow.h"
#include "Application/Merge/MergeModel.h"
#include "Application/Sync/RemoteSettingsModel.h"
#include "Application/Sync/RemotesModel.h"

#include <utility>

namespace Orvo::Application {

Repository::Repository(RepositoryServices services, bool hasWorkspace, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , hasWorkspace_(hasWorkspace)
    , header_(Domain::RepositoryHeader::empty())
    , writer_(std::make_unique<RepositoryWriter>(
          services_.workspace, services_.statusBar, *this, services_.dispatcher, services_.defects))
{
    // Cancelling every registration also cancels a running write; the writer alone never offers Cancel.
    writerCancel_
        = cancelRegistry_.registerCancel([] { return false; }, [writer = writer_.get()] { writer->cancel(); });
    status_ = std::make_unique<StatusModel>(*this, services_.dispatcher, services_.workspace);
    workingFiles_ = std::make_unique<WorkingFilesModel>(*this, services_.statusBar);
    blame_ = std::make_unique<BlameModel>(*this, services_.workspace);
    fileVersions_ = std::make_unique<FileVersionsModel>(*this, services_.workspace, services_.statusBar);
    details_ = std::make_unique<RepositoryDetailsModel>(*this, services_.workspace);
    connect(status_.get(), &StatusModel::settled, blame_.get(), &BlameModel::follow);
    const std::shared_ptr<IBranchWorkspace> branches(services_.workspace, services_.branchWorkspace());
    tags_ = std::make_unique<TagsModel>(*this, branches);
    stashes_ = std::make_unique<StashesModel>(*this, branches);
    history_ = std::make_unique<HistoryModel>(*this, services_.workspace);
    // A previewed stash that left the list is no longer shown.
    connect(&stashes_->stashes(), &LoaderBase::valueChanged, history_.get(),
        [this] { history_->followStashes(stashes_->stashes().value()); });
    const std::shared_ptr<ISyncWorkspace> sync(services_.workspace, services_.syncWorkspace());
    remotes_ = std::make_unique<RemotesModel>(*this, sync, services_.statusBar);
    // Before the models of the operations that own conflicts: their handlers of a snapshot see its files.
    conflicts_ = std::make_unique<ConflictsModel>(
        *this, std::shared_ptr<ILiveRepositoryWorkspace>(services_.workspace, services_.liveWorkspace()));
    remoteSettings_ = std::make_unique<RemoteSettingsModel>(*this, branches);
    branches_ = std::make_unique<BranchesModel>(*this, branches, services_.statusBar);
    mergeFlow_ = std::make_unique<MergeFlow>(*this, *remotes_, services_.statusBar);
    merge_ = std::make_unique<MergeModel>(*this, branches, *mergeFlow_);
}

Repository::~Repository() = default;

bool Repository::operationIs(Domain::RepositoryOperation operation) const noexcept
{
    return snapshot_ && snapshot_->operation == operation;
}

bool Repository::hasMerge() const noexcept
{
    return operationIs(Domain::RepositoryOperation::Merge);
}

bool Repository::hasRebase() const noexcept
{
    return operationIs(Domain::RepositoryOperation::Rebase);
}

bool Repository::hasStashConflicts() const noexcept
{
    return operationIs(Domain::RepositoryOperation::Conflict);
}

bool Repository::hasPick() const noexcept
{
    return operationIs(Domain::RepositoryOperation::CherryPick) || operationIs(Domain::RepositoryOperation::Revert);
}

bool Repository::isWritable() const noexcept
{
    return hasWorkspace_ && snapshot_ && !isReading_ && !isWriting_ && !needsReview_;
}

bool Repository::canWrite() const noexcept
{
    return isWritable() && !snapshot_->hasUnsupportedWriteState();
}

bool Repository::canMerge() const
{
    return isWritable() && snapshot_->hasSupportedMerge();
}

bool Repository::canRebase() const noexcept
{
    return isWritable() && snapshot_->hasSupportedRebase();
}

bool Repository::canStartOperation() const noexcept
{
    return isWritable() && snapshot_->canStartOperation();
}

bool Repository::canFinishPick() const noexcept
{
    return isWritable() && snapshot_->hasSupportedPick();
}

bool Repository::canResolve() const
{
    return isWritable() && snapshot_->hasSupportedResolution();
}

void Repository::setIsReading(bool value)
{
    if (isReading_ == value)
        return;
    isReading_ = value;
    notifyActivity();
    emit isReadingChanged();
}

void Repository::setIsWriting(bool value)
{
    if (isWriting_ == value)
        return;
    isWriting_ = value;
    notifyActivity();
    emit isWritingChanged();
}

void Repository::setNeedsReview(bool value)
{
    if (needsReview_ == value)
        return;
    needsReview_ = value;
    notifyWritability();
    emit needsReviewChanged();
}

void Repository::setHeader(Domain::RepositoryHeader header)
{
    if (header_ == header)
        return;
    header_ = std::move(header);
    emit headerChanged();
}

void Repository::notifyActivity()
{
    emit isBusyChanged();
    notifyWritability();
}

void Repository::notifyWritability()
{
    emit canWriteChanged();
    requery_.invalidate();
}

void Repository::apply(Snapshot snapshot)
{
    Snapshot previous = std::exchange(snapshot_, std::move(snapshot));
    const bool hadMerge = previous && previous->operation == Domain::RepositoryOperation::Merge;
    const bool hadRebase = previous && previous->operation == Domain::RepositoryOperation::Rebase;
    const bool hadStashConflicts = previous && previous->operation == Domain::RepositoryOperation::Conflict;
    const bool hadPick = previous
        && (previous->operation == Domain::RepositoryOperation::CherryPick
            || previous->operation == Domain::RepositoryOperation::Revert);

    setHeader(Domain::RepositoryHeader::from(snapshot_.get()));
    if (!previous)
        emit hasRepositoryChanged();
    if (hasMerge() != hadMerge)
        emit hasMergeChanged();
    if (hasRebase() != hadRebase)
        emit hasRebaseChanged();
    if (hasStashConflicts() != hadStashConflicts)
        emit hasStashConflictsChanged();
    if (hasPick() != hadPick)
        emit hasPickChanged();
    // Copies: a receiver may apply again or drop the last holder of either.
    const Snapshot current = snapshot_;
    emit snapshotApplied(current, previous);
    emit settled(current, previous);
    notifyWritability();
}

void Repository::completeRefresh()
{
    setNeedsReview(false);
    if (!remotes_->readScheduled() && !remotes_->isReading())
        remotes_->begin();
}

} // namespace Orvo::Application

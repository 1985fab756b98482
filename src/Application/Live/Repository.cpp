/*
 * Holds the current snapshot of a repository with its activity flags, and derives from them which
 * operations are under way and which commands are allowed. Each flag setter ignores an equal
 * value, then announces writability before its own signal. apply() swaps in a new snapshot and
 * raises the signals that follow from it inside one folded re-query pass. The writer, the models
 * and the features are built on top of this object and receive a reference to it or its services.
 */
#include "Application/Live/Repository.h"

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
    // The writer already exists here, from the initialiser list; makeFeatures() comes last, when
    // the writer, the status and the working files are all in place.
    status_ = std::make_unique<StatusModel>(*this, services_.dispatcher, services_.workspace);
    workingFiles_ = std::make_unique<WorkingFilesModel>(*this, services_.statusBar);
    makeFeatures();
}

Repository::~Repository() = default;

// False without a snapshot, so the has... methods can be asked before the first apply().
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

// A cherry-pick and a revert count as one state, so going from one to the other does not raise
// hasPickChanged.
bool Repository::hasPick() const noexcept
{
    return operationIs(Domain::RepositoryOperation::CherryPick) || operationIs(Domain::RepositoryOperation::Revert);
}

// The base of every can... method. It is false without a snapshot, which is why those methods may
// dereference snapshot_ after the &&.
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
    // Stored before anything is raised, since receivers read isWritable() again during the
    // signals.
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
    // Review affects only writability, not activity, so isBusyChanged is not raised here.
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

// For the reading and writing flags, where a change alters both the busy state and what may be
// written.
void Repository::notifyActivity()
{
    emit isBusyChanged();
    notifyWritability();
}

void Repository::notifyWritability()
{
    // Raised without comparing old and new results; receivers read the value again and may find it
    // the same.
    emit canWriteChanged();
    requery_.invalidate();
}

void Repository::apply(Snapshot snapshot)
{
    // previous keeps the old snapshot alive until the end of the apply, as receivers are handed it
    // too.
    Snapshot previous = std::exchange(snapshot_, std::move(snapshot));
    // The old states are taken from previous, because the has... methods already answer for the
    // new snapshot. After a merge ends, hadMerge is true and hasMerge() false, so hasMergeChanged
    // is raised; from one merge snapshot to the next, both are true and nothing is.
    const bool hadMerge = previous && previous->operation == Domain::RepositoryOperation::Merge;
    const bool hadRebase = previous && previous->operation == Domain::RepositoryOperation::Rebase;
    const bool hadStashConflicts = previous && previous->operation == Domain::RepositoryOperation::Conflict;
    const bool hadPick = previous
        && (previous->operation == Domain::RepositoryOperation::CherryPick
            || previous->operation == Domain::RepositoryOperation::Revert);

    // The receivers that ask for a re-query pass get the one the apply ends with.
    requery_.fold([&] {
        setHeader(Domain::RepositoryHeader::from(snapshot_.get()));
        // Only the first snapshot, or one that follows none, changes whether there is a
        // repository.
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
        // Comes before settled: loaders with a key follow this signal, so by the time settled is
        // raised they have compared keys and begun any reload.
        emit snapshotApplied(current, previous);
        emit settled(current, previous);
        // Needed even when no flag changed, as canWrite() and its siblings also depend on the
        // snapshot. Inside the fold, its re-query request joins those of the receivers.
        notifyWritability();
    });
}

} // namespace Orvo::Application

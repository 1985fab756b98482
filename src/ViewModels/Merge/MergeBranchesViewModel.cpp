/*
 * Drives the merge form by turning each change of the draft, the branch list, the repository
 * snapshot or the preview into a fresh summary, from which the swap and merge commands take their
 * enabled state. A new choice in the draft asks the merge model for a preview, whose value comes
 * back through the loader's valueChanged and ends in refreshSummary() and setSummary(). Branch
 * lists and snapshots that arrive during a running merge are skipped, and mergeAsync() catches up
 * on them if the form is still open afterwards. The repository is held weakly, so code that may
 * run after it is gone checks the pointer first.
 */
#include "ViewModels/Merge/MergeBranchesViewModel.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Merge/MergeModel.h"
#include "Domain/Presentation/Text/Failures.h"
#include "ViewModels/Navigation/Navigator.h"

namespace Orvo::ViewModels {

const QString& MergeBranchesViewModel::notStartedText()
{
    return Domain::Failures::mergeNotStarted();
}

MergeBranchesViewModel::MergeBranchesViewModel(
    Application::Repository& repository, Navigator* navigator, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , navigator_(navigator)
    , draft_(new MergeDraft(this))
{
    Application::MergeModel& merge = repository.merge();
    // Only a changed branch needs another preview; the options handled by the next loop alter just
    // the summary.
    for (auto signal : { &MergeDraft::fromChanged, &MergeDraft::intoChanged })
        connect(draft_, signal, this, [this] {
            readPreview();
            refreshSummary();
        });
    for (auto signal :
        { &MergeDraft::fromOptionsChanged, &MergeDraft::intoOptionsChanged, &MergeDraft::noFastForwardChanged,
            &MergeDraft::stayOnTargetChanged, &MergeDraft::pushAfterChanged, &MergeDraft::messageChanged })
        connect(draft_, signal, this, &MergeBranchesViewModel::refreshSummary);
    // These signals belong to Form, so their pointers have another type than MergeDraft's and
    // cannot share one braced list with them. Both commands test draft_->isOpen(), hence the
    // notification.
    for (auto signal : { &Form::isOpenChanged, &Form::noticeChanged })
        connect(draft_, signal, this, [this] {
            mergeCommand()->notifyCanExecuteChanged();
            openCommand()->notifyCanExecuteChanged();
        });
    // Connected after the loops that refresh the summary: Qt runs slots in connection order, so a
    // listener of changed() finds the summary already rebuilt for the new field value.
    for (auto signal : { &MergeDraft::fromOptionsChanged, &MergeDraft::intoOptionsChanged, &MergeDraft::fromChanged,
             &MergeDraft::intoChanged, &MergeDraft::noFastForwardChanged, &MergeDraft::stayOnTargetChanged,
             &MergeDraft::pushAfterChanged, &MergeDraft::messageChanged })
        connect(draft_, signal, this, &MergeBranchesViewModel::changed);
    for (auto signal : { &Form::noticeChanged, &Form::isOpenChanged })
        connect(draft_, signal, this, &MergeBranchesViewModel::changed);
    connect(
        merge.previewLoader(), &Application::LoaderBase::valueChanged, this, &MergeBranchesViewModel::refreshSummary);
    connect(merge.busyOperation(), &Application::Operation::isBusyChanged, this, [this] {
        emit isMergingChanged();
        emit changed();
        swapCommand()->notifyCanExecuteChanged();
        mergeCommand()->notifyCanExecuteChanged();
    });
    // A list arriving mid-merge is ignored so that the choice on screen stays the one being
    // merged.
    connect(repository.branches().branchesLoader(), &Application::LoaderBase::valueChanged, this, [this] {
        if (draft_->isOpen() && !isMerging())
            followBranches();
    });
    connect(&repository, &Application::Repository::snapshotApplied, this, [this] {
        if (draft_->isOpen() && !isMerging())
            followSnapshot();
    });
    // The getters create these three commands here, so the destructor finds their fields filled.
    // Cancel and review have no condition to ask again and are not registered.
    repository.requery().add({ openCommand(), swapCommand(), mergeCommand() });
}

MergeBranchesViewModel::~MergeBranchesViewModel()
{
    // The commands are children of this object and are deleted only after this body, so the
    // repository must drop its pointers to them now. The casts give the braced list one common
    // element type.
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(openCommand_),
                 static_cast<Application::RequeryTarget*>(swapCommand_),
                 static_cast<Application::RequeryTarget*>(mergeCommand_) })
            repository_->requery().remove(command);
}

Application::LoaderBase* MergeBranchesViewModel::preview() const
{
    return repository_ ? repository_->merge().previewLoader() : nullptr;
}

bool MergeBranchesViewModel::isMerging() const
{
    return repository_ && repository_->merge().busy().isBusy();
}

bool MergeBranchesViewModel::canOpen() const
{
    return repository_ && repository_->canStartOperation() && !draft_->isOpen();
}

bool MergeBranchesViewModel::canMerge() const
{
    return repository_ && draft_->isOpen() && !isMerging() && repository_->canWrite() && summary().canStart();
}

QCoro::Task<> MergeBranchesViewModel::openForAsync(std::optional<Domain::BranchInfo> source)
{
    // An open form is left as it is, including its source, even when another branch was asked for.
    if (!canOpen())
        co_return;
    draft_->close();
    draft_->resetFields();
    // Has to follow resetFields(), which forgets any preselected source.
    draft_->preselectSource(source ? std::optional(source->ref) : std::nullopt);
    // The form opens before the load starts because the branchesLoader handler follows a new list
    // only while the form is open. The followBranches() call then fills the selectors from the
    // list already at hand, without waiting for the load.
    draft_->setIsOpen(true);
    followBranches();
    const QPointer<Application::Repository> repository = repository_;
    QCoro::Task<> loading = repository->branches().branchesLoader()->showAsync();
    co_await std::move(loading);
}

void MergeBranchesViewModel::close()
{
    draft_->close();
    draft_->resetFields();
    // Comes last because resetFields() can emit fromChanged and intoChanged, and their handler
    // asks for a preview again.
    if (repository_)
        repository_->merge().clearPreview();
}

void MergeBranchesViewModel::followBranches()
{
    if (!repository_)
        return;
    const BranchList::Pointer list = BranchList::of(repository_->branches().branches().value());
    // Without a snapshot the draft is told that there is no current branch name.
    const Application::Repository::Snapshot& snapshot = repository_->snapshot();
    draft_->update(*list, snapshot ? snapshot->branch : std::nullopt);
}

void MergeBranchesViewModel::readPreview()
{
    if (repository_)
        repository_->merge().readPreview(draft_->choice());
}

void MergeBranchesViewModel::refreshSummary()
{
    if (!repository_)
        return;
    setSummary(Domain::MergeSummary { .choice = draft_->choice(),
        .preview = repository_->merge().preview().value(),
        .snapshot = repository_->snapshot() });
    // Sent after setSummary(), since canMerge() reads the new summary, and sent even when the
    // summary came out equal.
    mergeCommand()->notifyCanExecuteChanged();
}

void MergeBranchesViewModel::followSnapshot()
{
    readPreview();
    refreshSummary();
}

void MergeBranchesViewModel::setSummary(Domain::MergeSummary summary)
{
    // An equal summary emits nothing, so repeated refreshes, such as those from one draft update
    // touching several fields, do not make the views read everything again.
    if (summary_.summary == summary)
        return;
    summary_.summary = std::move(summary);
    emit summaryChanged();
    emit changed();
    // The condition of swap reads the choice stored in the summary, not the draft, so it can
    // change only here or when a merge starts or ends.
    swapCommand()->notifyCanExecuteChanged();
}

QCoro::Task<> MergeBranchesViewModel::mergeAsync()
{
    if (!draft_->isOpen() || !repository_)
        co_return;
    // The view model can be destroyed while the merge is awaited; this pointer is what tells
    // afterwards.
    const QPointer<MergeBranchesViewModel> self(this);
    // Choice and preview are copied at this moment, so the merge starts with what the user
    // confirmed even if the draft or the loaded preview changes later.
    Form::Write write = [repository = repository_, choice = draft_->choice(),
                            preview = repository_->merge().preview().value()]() -> Form::WriteTask {
        return repository->merge().startAsync(choice, preview);
    };
    Form::WriteTask submitting = draft_->submitAsync(std::move(write), notStartedText());
    co_await std::move(submitting);
    // Testing self first matters, as draft_ is a member of the object that may be gone. A closed
    // form needs no further update.
    if (!self || !draft_->isOpen())
        co_return;
    // Makes up for the lists and snapshots skipped during the merge. The branches go first so that
    // the preview is read for the updated choice; followSnapshot() reads it even if the choice
    // stayed the same, because the repository may have moved on.
    followBranches();
    followSnapshot();
}

AsyncCommand* MergeBranchesViewModel::openCommand()
{
    if (!openCommand_)
        openCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QCoro::Task<> opening = openForAsync(std::nullopt);
                co_await std::move(opening);
            },
            [this] { return canOpen(); }, AsyncCommand::Overlap::Refused, this);
    return openCommand_;
}

RelayCommand* MergeBranchesViewModel::cancelCommand()
{
    if (!cancelCommand_)
        cancelCommand_ = new RelayCommand(
            [this] {
                // During a merge this only asks it to stop and keeps the form open, and
                // mergeAsync() goes on once the submission ends. isMerging() is true only with a
                // live repository, so the pointer needs no check of its own.
                if (isMerging())
                    repository_->merge().cancel();
                else
                    close();
            },
            {}, this);
    return cancelCommand_;
}

RelayCommand* MergeBranchesViewModel::reviewChangesCommand()
{
    if (!reviewChangesCommand_)
        reviewChangesCommand_ = new RelayCommand(
            [this] {
                // Closing would reset the draft under a running merge, so then only the navigation
                // happens.
                if (!isMerging())
                    close();
                if (navigator_)
                    navigator_->showFileStatus();
            },
            {}, this);
    return reviewChangesCommand_;
}

RelayCommand* MergeBranchesViewModel::swapCommand()
{
    if (!swapCommand_)
        swapCommand_ = new RelayCommand(
            [this] { draft_->swap(); }, [this] { return !isMerging() && summary().choice.canSwap(); }, this);
    return swapCommand_;
}

AsyncCommand* MergeBranchesViewModel::mergeCommand()
{
    if (!mergeCommand_)
        mergeCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QCoro::Task<> merging = mergeAsync();
                co_await std::move(merging);
            },
            [this] { return canMerge(); }, AsyncCommand::Overlap::Refused, this);
    return mergeCommand_;
}

} // namespace Orvo::ViewModels

/*
 * Drives the rebase form from the draft's choice to a running rebase. A changed base asks the
 * rebase model for a preview, and the choice, preview and snapshot are combined into one summary
 * that decides which commands may run. Repository changes are ignored while the form is closed or
 * a rebase runs, so followAgain catches up when an operation ends. Results that come after a wait
 * are applied only if the view model still exists.
 */
#include "ViewModels/Rebase/RebaseBranchViewModel.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Rebase/RebaseModel.h"
#include "Domain/Presentation/Text/Failures.h"
#include "ViewModels/Navigation/Navigator.h"

namespace Orvo::ViewModels {

const QString& RebaseBranchViewModel::notStartedText()
{
    return Domain::Failures::rebaseNotStarted();
}

RebaseBranchViewModel::RebaseBranchViewModel(Application::Repository& repository, Navigator* navigator, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , navigator_(navigator)
    , draft_(new RebaseDraft(this))
{
    Application::RebaseModel& rebase = repository.rebase();
    // The preview is asked for first, so the summary built next already sees what the loader holds
    // for the new base.
    connect(draft_, &RebaseDraft::ontoChanged, this, [this] {
        readPreview();
        refreshSummary();
    });
    for (auto signal : { &RebaseDraft::ontoOptionsChanged, &RebaseDraft::branchChanged })
        connect(draft_, signal, this, &RebaseBranchViewModel::refreshSummary);
    for (auto signal : { &Form::isOpenChanged, &Form::noticeChanged })
        connect(draft_, signal, this, [this] { rebaseCommand()->notifyCanExecuteChanged(); });
    for (auto signal : { &RebaseDraft::ontoOptionsChanged, &RebaseDraft::ontoChanged, &RebaseDraft::branchChanged })
        connect(draft_, signal, this, &RebaseBranchViewModel::changed);
    // A list of its own: pointers to Form members and to RebaseDraft members differ in type, and
    // one braced list needs a single type.
    for (auto signal : { &Form::noticeChanged, &Form::isOpenChanged })
        connect(draft_, signal, this, &RebaseBranchViewModel::changed);
    // The preview can arrive after readPreview has returned, so the summary is built again when
    // its value changes.
    connect(
        rebase.previewLoader(), &Application::LoaderBase::valueChanged, this, &RebaseBranchViewModel::refreshSummary);
    connect(rebase.busyOperation(), &Application::Operation::isBusyChanged, this, [this] {
        emit isRebasingChanged();
        emit changed();
        rebaseCommand()->notifyCanExecuteChanged();
        rebaseOtherWayCommand()->notifyCanExecuteChanged();
    });
    // Skipped during a rebase, so the choices do not move under the running operation.
    connect(repository.branches().branchesLoader(), &Application::LoaderBase::valueChanged, this, [this] {
        if (draft_->isOpen() && !isRebasing())
            followBranches();
    });
    connect(&repository, &Application::Repository::snapshotApplied, this, [this] {
        if (draft_->isOpen() && !isRebasing()) {
            readPreview();
            refreshSummary();
        }
    });
    // The getters create both commands here, so neither pointer is null when the destructor
    // removes them.
    repository.requery().add({ rebaseCommand(), rebaseOtherWayCommand() });
}

RebaseBranchViewModel::~RebaseBranchViewModel()
{
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(rebaseCommand_),
                 static_cast<Application::RequeryTarget*>(rebaseOtherWayCommand_) })
            repository_->requery().remove(command);
}

Application::LoaderBase* RebaseBranchViewModel::preview() const
{
    return repository_ ? repository_->rebase().previewLoader() : nullptr;
}

bool RebaseBranchViewModel::isRebasing() const
{
    return repository_ && repository_->rebase().busy().isBusy();
}

QCoro::Task<> RebaseBranchViewModel::openForAsync(std::optional<Domain::BranchInfo> onto)
{
    if (!repository_ || !repository_->canStartOperation() || draft_->isOpen())
        co_return;
    draft_->close();
    draft_->resetFields();
    // The wanted base is set after the reset, on cleared fields, and is in place before
    // followBranches hands over the branch list. A null branch preselects nothing.
    draft_->preselectOnto(onto ? std::optional(onto->ref) : std::nullopt);
    draft_->setIsOpen(true);
    // Fills the form from the branches already loaded, without waiting for the read below.
    followBranches();
    const QPointer<Application::Repository> repository = repository_;
    QCoro::Task<> loading = repository->branches().branchesLoader()->showAsync();
    // Nothing of this object is used after the wait, so it needs no guard; a new list comes in
    // through the valueChanged connection.
    co_await std::move(loading);
}

void RebaseBranchViewModel::close()
{
    draft_->close();
    draft_->resetFields();
    if (repository_)
        repository_->rebase().clearPreview();
}

void RebaseBranchViewModel::followBranches()
{
    if (repository_)
        draft_->update(*BranchList::of(repository_->branches().branches().value()));
}

// Brings an open form up to date in a fixed order: the branch list first, then the preview for the
// resulting choice, then the summary over both.
void RebaseBranchViewModel::followAgain()
{
    if (!draft_->isOpen())
        return;
    followBranches();
    readPreview();
    refreshSummary();
}

void RebaseBranchViewModel::readPreview()
{
    if (repository_)
        repository_->rebase().readPreview(draft_->choice());
}

void RebaseBranchViewModel::refreshSummary()
{
    if (!repository_)
        return;
    setSummary(Domain::RebaseSummary { .choice = draft_->choice(),
        .preview = repository_->rebase().preview().value(),
        .snapshot = repository_->snapshot() });
    // Asked even when the summary stays equal, because the checks also read state outside it, such
    // as canWrite.
    rebaseCommand()->notifyCanExecuteChanged();
    rebaseOtherWayCommand()->notifyCanExecuteChanged();
}

void RebaseBranchViewModel::setSummary(Domain::RebaseSummary summary)
{
    if (summary_.summary == summary)
        return;
    summary_.summary = std::move(summary);
    emit summaryChanged();
    emit changed();
}

bool RebaseBranchViewModel::canRebase() const
{
    return repository_ && draft_->isOpen() && !isRebasing() && repository_->canWrite() && summary().canStart();
}

bool RebaseBranchViewModel::canRebaseOtherWay() const
{
    if (!repository_ || !draft_->isOpen() || isRebasing() || !repository_->canWrite() || !summary().canRebaseOtherWay())
        return false;
    const auto& snapshot = summary().snapshot;
    // Turning around needs a working tree without changes: 0 changed files allow it and 3 refuse
    // it, while a missing snapshot does not block it.
    return !snapshot || snapshot->changedFiles() == 0;
}

QCoro::Task<> RebaseBranchViewModel::rebaseAsync()
{
    if (!repository_ || !draft_->isOpen() || !draft_->onto())
        co_return;
    const QPointer<RebaseBranchViewModel> self(this);
    // The lambda carries its own copies of the base and the preview's ontoHead, so a later change
    // of the draft or preview does not alter what startAsync gets.
    Form::Write write = [repository = repository_, onto = draft_->onto()->branch,
                            head = repository_->rebase().preview().value().ontoHead]() -> Form::WriteTask {
        return repository->rebase().startAsync(onto, head);
    };
    Form::WriteTask submitting = draft_->submitAsync(std::move(write), notStartedText());
    co_await std::move(submitting);
    // Snapshots and branch lists that arrived during the rebase were skipped, so the form is
    // refreshed here whatever the outcome.
    if (self)
        followAgain();
}

QCoro::Task<> RebaseBranchViewModel::rebaseOtherWayAsync()
{
    if (!canRebaseOtherWay() || !draft_->onto() || !draft_->branch())
        co_return;
    const QPointer<RebaseBranchViewModel> self(this);
    // Both values are copied before the wait, because the draft's choice can change while the
    // operation runs.
    const Domain::BranchInfo onto = draft_->onto()->branch;
    const QString former = draft_->branch()->branch.ref;
    QCoro::Task<std::optional<QString>> turning = repository_->rebase().turnAroundAsync(onto.name);
    const std::optional<QString> failure = co_await std::move(turning);
    if (!self)
        co_return;
    if (failure) {
        draft_->setNotice(*failure);
    } else {
        // The two branches swap roles: with main current and feature as the base, success
        // preselects main's ref and clears feature as the base. followAgain then updates the draft
        // from the branch list. A failure keeps the choice and shows its sentence.
        draft_->preselectOnto(former);
        draft_->setOnto(std::nullopt);
    }
    followAgain();
}

RelayCommand* RebaseBranchViewModel::cancelCommand()
{
    if (!cancelCommand_)
        cancelCommand_ = new RelayCommand(
            [this] {
                // isRebasing is true only with a live repository, so repository_ needs no test
                // here. The form stays open while the operation stops.
                if (isRebasing())
                    repository_->rebase().cancel();
                else
                    close();
            },
            {}, this);
    return cancelCommand_;
}

RelayCommand* RebaseBranchViewModel::reviewChangesCommand()
{
    if (!reviewChangesCommand_)
        reviewChangesCommand_ = new RelayCommand(
            [this] {
                // A running rebase keeps its form open, but the file status is shown in either
                // case.
                if (!isRebasing())
                    close();
                if (navigator_)
                    navigator_->showFileStatus();
            },
            {}, this);
    return reviewChangesCommand_;
}

AsyncCommand* RebaseBranchViewModel::rebaseCommand()
{
    if (!rebaseCommand_)
        rebaseCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QCoro::Task<> rebasing = rebaseAsync();
                co_await std::move(rebasing);
            },
            [this] { return canRebase(); }, AsyncCommand::Overlap::Refused, this);
    // Refused overlap keeps a second rebase from starting while the first still waits.
    return rebaseCommand_;
}

AsyncCommand* RebaseBranchViewModel::rebaseOtherWayCommand()
{
    // Has its own overlap guard; that it does not run beside a rebase comes from the isRebasing
    // test in canRebaseOtherWay.
    if (!rebaseOtherWayCommand_)
        rebaseOtherWayCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QCoro::Task<> turning = rebaseOtherWayAsync();
                co_await std::move(turning);
            },
            [this] { return canRebaseOtherWay(); }, AsyncCommand::Overlap::Refused, this);
    return rebaseOtherWayCommand_;
}

} // namespace Orvo::ViewModels

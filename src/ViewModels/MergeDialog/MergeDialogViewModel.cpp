/*
 * Keeps one dialog frame in step with two forms, merge and rebase. The forms' open signals drive
 * the state: whichever form opens decides the side shown, and the frame counts as open while at
 * least one of them is. Switching sides therefore never sets the side directly; it opens the other
 * form with the chosen branch and closes the current one. The open and switch commands are asked
 * again whenever that state changes.
 */
#include "ViewModels/MergeDialog/MergeDialogViewModel.h"

namespace Orvo::ViewModels {

MergeDialogViewModel::MergeDialogViewModel(
    Application::Repository& repository, MergeBranchesViewModel& merge, RebaseBranchViewModel& rebase, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , merge_(&merge)
    , rebase_(&rebase)
{
    connect(merge.draft(), &Form::isOpenChanged, this, [this] {
        // Only an opening form picks the side. When merge switches to rebase, the rebase form's
        // opening sets isRebase_ to true, and the merge form's later closing leaves it so.
        if (merge_->draft()->isOpen())
            setIsRebase(false);
        emit isOpenChanged();
        // All three commands depend on isOpen(): opening needs it false, switching needs it true.
        openCommand()->notifyCanExecuteChanged();
        showMergeCommand()->notifyCanExecuteChanged();
        showRebaseCommand()->notifyCanExecuteChanged();
    });
    connect(rebase.draft(), &Form::isOpenChanged, this, [this] {
        if (rebase_->draft()->isOpen())
            setIsRebase(true);
        emit isOpenChanged();
        openCommand()->notifyCanExecuteChanged();
        showMergeCommand()->notifyCanExecuteChanged();
        showRebaseCommand()->notifyCanExecuteChanged();
    });
    // Either side's change may change what the repository's commands allow.
    const auto invalidate = [this] {
        if (repository_)
            repository_->requery().invalidate();
    };
    connect(&merge, &MergeBranchesViewModel::changed, this, invalidate);
    connect(&rebase, &RebaseBranchViewModel::changed, this, invalidate);
    repository.requery().add({ openCommand(), showMergeCommand(), showRebaseCommand() });
}

MergeDialogViewModel::~MergeDialogViewModel()
{
    // The constructor created these three through their getters, so the fields are set. The cancel
    // command was not added to the requery and is left out.
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(openCommand_),
                 static_cast<Application::RequeryTarget*>(showMergeCommand_),
                 static_cast<Application::RequeryTarget*>(showRebaseCommand_) })
            repository_->requery().remove(command);
}

bool MergeDialogViewModel::isOpen() const
{
    return (merge_ && merge_->draft()->isOpen()) || (rebase_ && rebase_->draft()->isOpen());
}

QString MergeDialogViewModel::title() const
{
    return isRebase_ ? QStringLiteral("Rebase a branch") : QStringLiteral("Merge branches");
}

QString MergeDialogViewModel::subtitle() const
{
    return isRebase_ ? QStringLiteral("Replay the commits of one branch on top of another.")
                     : QStringLiteral("Bring the commits of one branch into another.");
}

QString MergeDialogViewModel::icon() const
{
    return isRebase_ ? QStringLiteral("rebase") : QStringLiteral("merge");
}

void MergeDialogViewModel::setIsRebase(bool rebase)
{
    // Title, subtitle and icon share this one signal, so it is raised only for a real change of
    // side.
    if (isRebase_ == rebase)
        return;
    isRebase_ = rebase;
    emit isRebaseChanged();
    showMergeCommand()->notifyCanExecuteChanged();
    showRebaseCommand()->notifyCanExecuteChanged();
}

bool MergeDialogViewModel::canSwitch() const
{
    // A merge or rebase that is running keeps its form, since switching would cancel or close it.
    return merge_ && rebase_ && isOpen() && !merge_->isMerging() && !rebase_->isRebasing();
}

QCoro::Task<> MergeDialogViewModel::showRebaseAsync()
{
    // The command is also enabled for the side already shown; that case ends here, before anything
    // is opened or cancelled.
    if (!canSwitch() || isRebase_)
        co_return;
    // The choice is read while the merge form is still open, before the cancel below can affect
    // it.
    const std::optional<Domain::BranchInfo> onto = merge_->summary().choice.rebaseOnto();
    // A QCoro task starts when it is called, so the rebase side runs up to its first suspension
    // before the merge side is cancelled. Awaiting it in place would delay the cancel until the
    // opening had finished.
    QCoro::Task<> opening = rebase_->openForAsync(onto);
    merge_->cancelCommand()->execute();
    co_await std::move(opening);
}

QCoro::Task<> MergeDialogViewModel::showMergeAsync()
{
    if (!canSwitch() || !isRebase_)
        co_return;
    const std::optional<BranchRow>& onto = rebase_->draft()->onto();
    // onto refers into the rebase draft, so the branch is copied into the argument before close()
    // can change that draft. Without a chosen branch, the merge side opens with none.
    QCoro::Task<> opening = merge_->openForAsync(onto ? std::optional(onto->branch) : std::nullopt);
    rebase_->close();
    co_await std::move(opening);
}

AsyncCommand* MergeDialogViewModel::openCommand()
{
    if (!openCommand_)
        openCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                if (!merge_ || !merge_->openCommand()->canExecute())
                    co_return;
                // No branch is carried in here; the merge form's open signal then sets the side to
                // merge.
                QCoro::Task<> opening = merge_->openForAsync(std::nullopt);
                co_await std::move(opening);
            },
            [this] { return merge_ && !isOpen() && merge_->openCommand()->canExecute(); },
            AsyncCommand::Overlap::Refused, this);
    return openCommand_;
}

AsyncCommand* MergeDialogViewModel::showMergeCommand()
{
    if (!showMergeCommand_)
        showMergeCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QCoro::Task<> showing = showMergeAsync();
                co_await std::move(showing);
            },
            [this] { return canSwitch(); }, AsyncCommand::Overlap::Refused, this);
    return showMergeCommand_;
}

AsyncCommand* MergeDialogViewModel::showRebaseCommand()
{
    if (!showRebaseCommand_)
        showRebaseCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QCoro::Task<> showing = showRebaseAsync();
                co_await std::move(showing);
            },
            [this] { return canSwitch(); }, AsyncCommand::Overlap::Refused, this);
    return showRebaseCommand_;
}

RelayCommand* MergeDialogViewModel::cancelCommand()
{
    if (!cancelCommand_)
        cancelCommand_ = new RelayCommand(
            [this] {
                // The side is looked up at each run, so one command serves both forms.
                if (isRebase_ && rebase_)
                    rebase_->cancelCommand()->execute();
                else if (merge_)
                    merge_->cancelCommand()->execute();
            },
            {}, this);
    return cancelCommand_;
}

} // namespace Orvo::ViewModels

/*
 * Drives two dialogs about moving HEAD to a commit: one for where to go, one for commits that a
 * detached HEAD would leave behind. goToCommitAsync() puts the model's answer in dialog_ and opens
 * target_; from there the user switches to a tip, creates a branch or checks the commit out. The
 * last two go through leaveDetachedThenAsync(), and when the model reports a question,
 * followAsking() opens keep_ to keep or discard the commits. The predicates read both drafts,
 * dialog_ and the repository, so a change in one of these has to be followed by a requery.
 */
#include "ViewModels/Branches/GoToCommitViewModel.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Live/HistoryModel.h"
#include "ViewModels/Navigation/Navigator.h"

namespace Orvo::ViewModels {

namespace {

const QString goToCreateFailed = QStringLiteral("The branch could not be created. Refresh and try again.");
const QString checkoutFailed = QStringLiteral("The commit could not be checked out. Refresh and try again.");

} // namespace

// Both drafts get a function that fetches the catalog on each call, so revalidate() checks against
// the present one. Its written return type matters: a lambda that deduced its type would return a
// copy of the catalog instead of a reference. dialog_ starts as the empty summary, which the
// predicates can query at once.
GoToCommitViewModel::GoToCommitViewModel(Application::Repository& repository, Navigator& navigator, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , branches_(repository.branches())
    , history_(repository.history())
    , navigator_(navigator)
    , target_(new BranchNameDraft(
          [&branches = repository.branches()]() -> const Domain::BranchCatalog& { return branches.branches().value(); },
          this))
    , keep_(new BranchNameDraft(
          [&branches = repository.branches()]() -> const Domain::BranchCatalog& { return branches.branches().value(); },
          this))
    , dialog_(Domain::GoToSummary::empty())
{
    for (BranchNameDraft* draft : { target_, keep_ }) {
        for (auto changed : { &Form::isOpenChanged, &Form::noticeChanged })
            connect(draft, changed, this, &GoToCommitViewModel::requeryAll);
        connect(draft, &BranchNameDraft::isValidChanged, this, &GoToCommitViewModel::requeryAll);
    }
    // A new catalog can change whether a typed name is acceptable. Both drafts check again first,
    // so that the commands then read the new validity.
    connect(branches_.branchesLoader(), &Application::LoaderBase::valueChanged, this, [this] {
        target_->revalidate();
        keep_->revalidate();
        requeryAll();
    });
    // Just these two commands have predicates that read the busy state, so the other three are
    // left alone.
    connect(&branches_.busy(), &Application::Operation::isBusyChanged, this, [this] {
        emit isLeavingDetachedChanged();
        keepCommitsCommand()->notifyCanExecuteChanged();
        discardCommitsCommand()->notifyCanExecuteChanged();
    });
    connect(&branches_, &Application::BranchesModel::askingChanged, this, &GoToCommitViewModel::followAsking);
    connect(&repository, &Application::Repository::snapshotApplied, this, [this] {
        emit detachedChanged();
        // An open dialog keeps its commit and tip but is judged anew against the fresh snapshot. A
        // closed one keeps its summary untouched.
        if (target_->isOpen())
            setDialog(Domain::GoToSummary { .commit = dialog_.commit,
                .tip = dialog_.tip,
                .snapshot = repository_ ? repository_->snapshot() : nullptr });
    });
    // Calling the getters creates these five commands, so the destructor finds their members set.
    repository.requery().add({ createBranchAtCommitCommand(), detachAtCommitCommand(), switchToTipCommand(),
        keepCommitsCommand(), discardCommitsCommand() });
}

GoToCommitViewModel::~GoToCommitViewModel()
{
    // The repository's list must drop the commands before the QObject destructor deletes them as
    // children of this object. If the repository went first, the QPointer is null and nothing is
    // left to do.
    if (repository_)
        for (Application::RequeryTarget* command :
            { static_cast<Application::RequeryTarget*>(createBranchAtCommitCommand_),
                static_cast<Application::RequeryTarget*>(detachAtCommitCommand_),
                static_cast<Application::RequeryTarget*>(switchToTipCommand_),
                static_cast<Application::RequeryTarget*>(keepCommitsCommand_),
                static_cast<Application::RequeryTarget*>(discardCommitsCommand_) })
            repository_->requery().remove(command);
}

void GoToCommitViewModel::requeryAll()
{
    // The casts give the list one element type, as it mixes no two command classes without them
    // once a relay command joins; the getters create a command that does not exist yet.
    for (Command* command : { static_cast<Command*>(switchToTipCommand()),
             static_cast<Command*>(createBranchAtCommitCommand()), static_cast<Command*>(detachAtCommitCommand()),
             static_cast<Command*>(keepCommitsCommand()), static_cast<Command*>(discardCommitsCommand()) })
        command->notifyCanExecuteChanged();
}

bool GoToCommitViewModel::isDetachedHead() const
{
    const Application::Repository::Snapshot snapshot = repository_ ? repository_->snapshot() : nullptr;
    return snapshot && snapshot->isDetachedAtCommit();
}

Domain::DetachedHead GoToCommitViewModel::detached() const
{
    const Application::Repository::Snapshot snapshot = repository_ ? repository_->snapshot() : nullptr;
    // Without a snapshot the answer is an empty id and 0 commits. A snapshot without a head also
    // gives an empty id, but keeps its own commit count.
    if (!snapshot)
        return Domain::DetachedHead { .id = QString(), .commits = 0 };
    return Domain::DetachedHead { .id = snapshot->head.value_or(QString()), .commits = snapshot->detachedCommits };
}

std::optional<QString> GoToCommitViewModel::currentHeadId() const
{
    const Application::Repository::Snapshot snapshot = repository_ ? repository_->snapshot() : nullptr;
    return snapshot ? snapshot->head : std::nullopt;
}

bool GoToCommitViewModel::isLeavingDetached() const
{
    return branches_.busy().isBusy();
}

bool GoToCommitViewModel::canSwitchToTip() const
{
    // isTip() splits the dialog's choices: with a tip this one can be enabled, without one
    // creating and detaching can. The three are thus never offered together.
    return target_->isOpen() && dialog_.isTip() && repository_ && repository_->canWrite() && !dialog_.isBlocked();
}

bool GoToCommitViewModel::canCreateBranchAtCommit() const
{
    return target_->isOpen() && !dialog_.isTip() && repository_ && repository_->canWrite() && target_->isValid()
        && !dialog_.isBlocked();
}

bool GoToCommitViewModel::canDetachAtCommit() const
{
    // The same conditions as for creating a branch, less the valid name: an unusable name blocks
    // creating but not a plain checkout.
    return target_->isOpen() && !dialog_.isTip() && repository_ && repository_->canWrite() && !dialog_.isBlocked();
}

bool GoToCommitViewModel::canKeepCommits() const
{
    return keep_->isOpen() && !isLeavingDetached() && repository_ && repository_->canWrite() && keep_->isValid();
}

bool GoToCommitViewModel::canDiscardCommits() const
{
    // Discarding needs no name, so unlike keeping it stays possible while the typed one is
    // invalid.
    return keep_->isOpen() && !isLeavingDetached() && repository_ && repository_->canWrite();
}

void GoToCommitViewModel::setDialog(Domain::GoToSummary summary)
{
    if (dialog_ == summary)
        return;
    // Stored before the signals, since the handlers and the three predicates of the first dialog
    // read dialog_.
    dialog_ = std::move(summary);
    emit dialogChanged();
    requeryAll();
}

QCoro::Task<> GoToCommitViewModel::goToCommitAsync(std::optional<Domain::HistoryCommit> commit)
{
    // One question at a time: a second request is dropped while either dialog is open.
    if (!commit || target_->isOpen() || keep_->isOpen() || !branches_.canGoTo())
        co_return;
    // The view model may be destroyed while the model works out its answer, so self is tested
    // before a member is touched. The commit is a by-value parameter and survives the wait in the
    // coroutine's frame.
    const QPointer<GoToCommitViewModel> self(this);
    QCoro::Task<std::optional<Domain::GoToQuestion>> asking = branches_.goToAsync(*commit);
    const std::optional<Domain::GoToQuestion> question = co_await std::move(asking);
    if (!self || !question)
        co_return;
    // The summary is set before the draft opens, because opening triggers a requery and the
    // predicates would otherwise judge the previous summary. No suggested name opens the draft
    // with an empty one.
    setDialog(Domain::GoToSummary {
        .commit = *commit, .tip = question->tip, .snapshot = repository_ ? repository_->snapshot() : nullptr });
    target_->open(question->suggestedName.value_or(QString()));
}

void GoToCommitViewModel::cancelGoToCommit()
{
    target_->close();
    setDialog(Domain::GoToSummary::empty());
}

QCoro::Task<> GoToCommitViewModel::switchToTipAsync()
{
    // The predicate is checked again, as the method can be called without the command and the
    // state may have changed since the button was enabled.
    if (!dialog_.tip || !canSwitchToTip())
        co_return;
    // A copy, because cancelGoToCommit() replaces dialog_ and would take the tip with it.
    const Domain::BranchInfo tip = *dialog_.tip;
    cancelGoToCommit();
    QCoro::Task<std::optional<Domain::GitWriteResult>> switching = branches_.switchToAsync(tip);
    co_await std::move(switching);
}

QCoro::Task<> GoToCommitViewModel::createBranchAtCommitAsync()
{
    if (!dialog_.commit || !canCreateBranchAtCommit())
        co_return;
    // The new branch starts at the commit and is switched to in the same operation. Spaces around
    // the typed name are cut off.
    Domain::BranchOperation operation { .name = target_->name().trimmed(),
        .startPoint = dialog_.commit->id,
        .switchTo = true,
        .track = {},
        .forceAt = {} };
    QCoro::Task<> moving = moveToCommitAsync(Domain::BranchAction::Create, std::move(operation), goToCreateFailed);
    co_await std::move(moving);
}

QCoro::Task<> GoToCommitViewModel::detachAtCommitAsync()
{
    if (!dialog_.commit || !canDetachAtCommit())
        co_return;
    // For a checkout the commit id takes the place of the name and there is no start point; that
    // is what separates this operation from the one that creates a branch.
    Domain::BranchOperation operation {
        .name = dialog_.commit->id, .startPoint = {}, .switchTo = true, .track = {}, .forceAt = {}
    };
    QCoro::Task<> moving = moveToCommitAsync(Domain::BranchAction::Checkout, std::move(operation), checkoutFailed);
    co_await std::move(moving);
}

QCoro::Task<> GoToCommitViewModel::moveToCommitAsync(
    Domain::BranchAction action, Domain::BranchOperation operation, QString fallback)
{
    const QPointer<BranchNameDraft> target(target_);
    const QPointer<GoToCommitViewModel> self(this);
    // The move is handed over rather than run, because the model may first have to settle the
    // commits of a detached HEAD. The operation and fallback text are captured by value, and the
    // draft and view model through QPointers, so it can run after this function's locals or those
    // objects are gone.
    Application::BranchesModel::MoveRun move
        = [target, self, &branches = branches_, action, operation, fallback]() -> Form::WriteTask {
        // With the draft gone there is nothing to submit through, so the task ends without a
        // result and no write is made.
        if (!target)
            return []() -> Form::WriteTask { co_return std::nullopt; }();
        Form::Write write = [&branches, action, operation] { return branches.writeAsync(action, operation); };
        Form::WriteTask submitting = target->submitAsync(std::move(write), fallback);
        // Wraps the submission so that the summary is cleared after the write and not when the
        // move is merely handed over.
        return afterMoveAsync(std::move(submitting), self);
    };
    QCoro::Task<std::optional<Domain::GitWriteResult>> moving = branches_.leaveDetachedThenAsync(std::move(move));
    co_await std::move(moving);
}

Form::WriteTask GoToCommitViewModel::afterMoveAsync(Form::WriteTask running, QPointer<GoToCommitViewModel> owner)
{
    std::optional<Domain::GitWriteResult> result = co_await std::move(running);
    // The summary is emptied just for a write that started. With no result, or one that did not
    // start, it stays, so the dialog still knows its commit for another try. The result is passed
    // on unchanged either way.
    if (owner && result && result->started())
        owner->setDialog(Domain::GoToSummary::empty());
    co_return result;
}

void GoToCommitViewModel::followAsking()
{
    const std::optional<Application::BranchesModel::DetachedMove>& asking = branches_.asking();
    // The second dialog follows the model's question: it opens with the model's proposed name when
    // the question carries a head, and closes when the question is withdrawn or has none.
    if (asking && asking->head)
        keep_->open(branches_.keptName());
    else
        keep_->close();
    requeryAll();
}

void GoToCommitViewModel::cancelKeepCommits()
{
    // Once the model is busy the question can no longer be taken back.
    if (isLeavingDetached())
        return;
    // Withdraws the question in the model instead of closing keep_ here; followAsking() closes it
    // when askingChanged arrives.
    branches_.setAsking(std::nullopt);
}

QCoro::Task<> GoToCommitViewModel::keepCommitsAsync()
{
    if (!keep_->isOpen())
        co_return;
    // Clears the message of an earlier attempt before the new one starts, so an old failure is not
    // shown while this one runs.
    keep_->setNotice(QString());
    const QPointer<GoToCommitViewModel> self(this);
    QCoro::Task<std::optional<QString>> keeping = branches_.keepThenLeaveAsync(keep_->name().trimmed());
    const std::optional<QString> notice = co_await std::move(keeping);
    // No notice means nothing to report. The pointer is tested first, because keep_ belongs to
    // this object, which may have gone during the wait.
    if (self && notice)
        keep_->setNotice(*notice);
}

QCoro::Task<> GoToCommitViewModel::discardCommitsAsync()
{
    if (!canDiscardCommits())
        co_return;
    const QPointer<GoToCommitViewModel> self(this);
    QCoro::Task<std::optional<QString>> leaving = branches_.leaveBehindAsync();
    const std::optional<QString> notice = co_await std::move(leaving);
    // Set in both cases: an empty text wipes a message left by an earlier attempt, which is not
    // cleared before the call here.
    if (self)
        keep_->setNotice(notice.value_or(QString()));
}

AsyncCommand* GoToCommitViewModel::goToSelectedCommitCommand()
{
    if (!goToSelectedCommitCommand_)
        goToSelectedCommitCommand_ = new AsyncCommand(
            [this] { return goToCommitAsync(history_.selected()); }, {}, AsyncCommand::Overlap::Refused, this);
    return goToSelectedCommitCommand_;
}

RelayCommand* GoToCommitViewModel::cancelGoToCommitCommand()
{
    if (!cancelGoToCommitCommand_)
        cancelGoToCommitCommand_ = new RelayCommand([this] { cancelGoToCommit(); }, {}, this);
    return cancelGoToCommitCommand_;
}

RelayCommand* GoToCommitViewModel::reviewChangesCommand()
{
    if (!reviewChangesCommand_)
        reviewChangesCommand_ = new RelayCommand(
            [this] {
                // The dialog closes before the view changes, so it does not stay open over the
                // file status.
                cancelGoToCommit();
                navigator_.showFileStatus();
            },
            {}, this);
    return reviewChangesCommand_;
}

RelayCommand* GoToCommitViewModel::openOperationViewCommand()
{
    if (!openOperationViewCommand_)
        openOperationViewCommand_ = new RelayCommand(
            [this] {
                // Closed first here too, then the repository's view is shown.
                cancelGoToCommit();
                navigator_.showOpenRepository();
            },
            {}, this);
    return openOperationViewCommand_;
}

AsyncCommand* GoToCommitViewModel::switchToTipCommand()
{
    if (!switchToTipCommand_)
        switchToTipCommand_ = new AsyncCommand([this] { return switchToTipAsync(); },
            [this] { return canSwitchToTip(); }, AsyncCommand::Overlap::Refused, this);
    return switchToTipCommand_;
}

AsyncCommand* GoToCommitViewModel::createBranchAtCommitCommand()
{
    if (!createBranchAtCommitCommand_)
        createBranchAtCommitCommand_ = new AsyncCommand([this] { return createBranchAtCommitAsync(); },
            [this] { return canCreateBranchAtCommit(); }, AsyncCommand::Overlap::Refused, this);
    return createBranchAtCommitCommand_;
}

AsyncCommand* GoToCommitViewModel::detachAtCommitCommand()
{
    if (!detachAtCommitCommand_)
        detachAtCommitCommand_ = new AsyncCommand([this] { return detachAtCommitAsync(); },
            [this] { return canDetachAtCommit(); }, AsyncCommand::Overlap::Refused, this);
    return detachAtCommitCommand_;
}

RelayCommand* GoToCommitViewModel::cancelKeepCommitsCommand()
{
    // The command itself is always enabled; cancelKeepCommits() does nothing while a move is under
    // way.
    if (!cancelKeepCommitsCommand_)
        cancelKeepCommitsCommand_ = new RelayCommand([this] { cancelKeepCommits(); }, {}, this);
    return cancelKeepCommitsCommand_;
}

AsyncCommand* GoToCommitViewModel::keepCommitsCommand()
{
    if (!keepCommitsCommand_)
        keepCommitsCommand_ = new AsyncCommand([this] { return keepCommitsAsync(); },
            [this] { return canKeepCommits(); }, AsyncCommand::Overlap::Refused, this);
    return keepCommitsCommand_;
}

AsyncCommand* GoToCommitViewModel::discardCommitsCommand()
{
    if (!discardCommitsCommand_)
        discardCommitsCommand_ = new AsyncCommand([this] { return discardCommitsAsync(); },
            [this] { return canDiscardCommits(); }, AsyncCommand::Overlap::Refused, this);
    return discardCommitsCommand_;
}

} // namespace Orvo::ViewModels

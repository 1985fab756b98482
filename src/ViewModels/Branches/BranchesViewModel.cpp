/*
 * Keeps a searchable branch list in step with the repository's catalog and turns picks from it
 * into git work. followList() rebuilds rows_ when the loader's value changes, the search text
 * filters it into visible_, and setVisible() passes that on to the flat rows the view shows.
 * Commands are created on first use; those with a parameter unpack it through rowOf() and end in a
 * method that checks the row again. The methods that write or ask go through the branches model as
 * coroutines, so what they need after a suspension is held by value or behind a QPointer.
 */
#include "ViewModels/Branches/BranchesViewModel.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Live/HistoryModel.h"
#include "Domain/Views/BranchText.h"

namespace Orvo::ViewModels {

namespace {

const QString deleteFailed = QStringLiteral("The branch could not be deleted. Refresh and try again.");
const QString renameFailed = QStringLiteral("The branch could not be renamed. Refresh and try again.");
const QString createFailed = QStringLiteral("The branch could not be created. Refresh and try again.");

} // namespace

// rows_ and visible_ start as the empty list rather than null, because followList() and
// hasAnyVisible() dereference them without a check. The delete callback captures the branches
// model by reference instead of this view model. The confirmation, both drafts and the flat rows
// are children of this object and are destroyed with it.
BranchesViewModel::BranchesViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , branches_(repository.branches())
    , history_(repository.history())
    , rows_(BranchList::empty())
    , visible_(BranchList::empty())
    , delete_(new Confirmation<BranchRow>(
          repository,
          [&branches = repository.branches()](BranchRow row) { return branches.deleteAsync(row.branch, true); },
          [](const BranchRow& row) { return row.deleteSubtitle(); }, deleteFailed, {}, this))
    , draft_(new BranchDraft(this))
    , rename_(new BranchRenameDraft(this))
    , visibleRows_(new BranchPickerRows(this))
{
    connect(branches_.branchesLoader(), &Application::LoaderBase::valueChanged, this, &BranchesViewModel::followList);
    // The create command's predicate reads whether the draft is open and valid. Nothing else tells
    // a bound button that those changed, so the draft's signals ask for a new answer; the rename
    // draft below does the same for its own command.
    for (auto changed : { &Form::isOpenChanged, &Form::noticeChanged })
        connect(draft_, changed, this, [this] { createBranchCommand()->notifyCanExecuteChanged(); });
    connect(draft_, &BranchDraft::isValidChanged, this, [this] { createBranchCommand()->notifyCanExecuteChanged(); });
    for (auto changed : { &Form::isOpenChanged, &Form::noticeChanged })
        connect(rename_, changed, this, [this] { renameBranchCommand()->notifyCanExecuteChanged(); });
    connect(rename_, &BranchRenameDraft::isValidChanged, this,
        [this] { renameBranchCommand()->notifyCanExecuteChanged(); });
    // Whether a branch can start at the selected commit is history's answer, so it has to be asked
    // again when the selection moves.
    connect(&history_, &Application::HistoryModel::selectedChanged, this,
        [this] { createBranchFromCommitCommand()->notifyCanExecuteChanged(); });
    // These calls also create the four commands, so their members are set by the time the
    // destructor takes them off this list.
    repository.requery().add(
        { openCreateBranchCommand(), createBranchFromCommitCommand(), createBranchCommand(), renameBranchCommand() });
    // Takes up a catalog that was loaded before the connection above existed. It runs last because
    // it uses the drafts and visibleRows_.
    followList();
}

BranchesViewModel::~BranchesViewModel()
{
    // The commands are children and are deleted after this body, in the QObject destructor. They
    // leave the repository's list first, or it would keep pointers to deleted objects. The
    // QPointer is null when the repository has already gone, and then there is no list to leave.
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(openCreateBranchCommand_),
                 static_cast<Application::RequeryTarget*>(createBranchFromCommitCommand_),
                 static_cast<Application::RequeryTarget*>(createBranchCommand_),
                 static_cast<Application::RequeryTarget*>(renameBranchCommand_) })
            repository_->requery().remove(command);
}

Application::LoaderBase* BranchesViewModel::list() const
{
    return branches_.branchesLoader();
}

void BranchesViewModel::setBranchSearch(const QString& text)
{
    if (branchSearch_ == text)
        return;
    // A text that holds the last one keeps only branches the shown list holds: filtering that list finds the same
    // branches in fewer names.
    const QStringView last = QStringView(branchSearch_).trimmed();
    // Going from "fea" to "feat" filters the shown list again; going from "feat" to "fix" starts
    // over from rows_. An empty last text is ruled out because every text contains it. The trim
    // makes "fea " count as "fea", so a space at the end does not force a restart.
    const bool narrows = !last.isEmpty() && QStringView(text).trimmed().contains(last, Qt::CaseInsensitive);
    branchSearch_ = text;
    // This comes before the signal, so a listener to branchSearchChanged already finds the list
    // that belongs to the new text.
    setVisible((narrows ? visible_ : rows_)->filter(branchSearch_));
    emit branchSearchChanged();
}

void BranchesViewModel::setIsPickerOpen(bool open)
{
    if (isPickerOpen_ == open)
        return;
    isPickerOpen_ = open;
    emit isPickerOpenChanged();
}

QString BranchesViewModel::truncatedText() const
{
    return rows_->catalog().truncated ? Domain::BranchText::truncated() : QString();
}

void BranchesViewModel::followList()
{
    const Domain::BranchCatalog& catalog = branches_.branches().value();
    // Catalogs are compared by value. An equal one keeps the present list and with it the row
    // objects, which the flat rows compare by pointer; a rebuilt list would make unchanged
    // branches look new.
    if (!(catalog == rows_->catalog()))
        rows_ = BranchList::of(catalog);
    emit rowsChanged();
    // Starts from rows_, not visible_, since visible_ may still hold rows of the catalog before.
    setVisible(rows_->filter(branchSearch_));
    if (draft_->isOpen())
        draft_->update(catalog, currentName());
    rename_->update(catalog);
}

void BranchesViewModel::setVisible(BranchList::Pointer list)
{
    if (visible_ == list)
        return;
    visible_ = std::move(list);
    // The row model changes before visibleChanged goes out, so a handler that reads hasAnyVisible
    // and visibleRows gets answers from the same list.
    visibleRows_->show(visible_);
    emit visibleChanged();
}

// Empty in three cases: the repository is gone, it has no snapshot yet, or the snapshot names no
// branch.
std::optional<QString> BranchesViewModel::currentName() const
{
    const Application::Repository::Snapshot snapshot = repository_ ? repository_->snapshot() : nullptr;
    return snapshot ? snapshot->branch : std::nullopt;
}

QCoro::Task<> BranchesViewModel::openBranchPickerAsync()
{
    // Drops the text of the last search, so the picker starts from the full list.
    setBranchSearch(QString());
    return branches_.branches().showAsync();
}

QCoro::Task<> BranchesViewModel::switchToFirstMatchAsync()
{
    const BranchRowPointer first = visible_->firstMatch();
    // This function is not a coroutine itself, so with no match it returns the task of an empty
    // one, which has finished as soon as it is awaited.
    if (!first)
        return []() -> QCoro::Task<> { co_return; }();
    return switchToBranchAsync(*first);
}

QCoro::Task<> BranchesViewModel::switchToBranchAsync(std::optional<BranchRow> row)
{
    if (!row)
        co_return;
    // Closing comes before the check for the current branch: picking the branch one is already on
    // just closes the picker. The row is a by-value parameter, so it lives in the coroutine's
    // frame across the await.
    setIsPickerOpen(false);
    if (row->isCurrent)
        co_return;
    QCoro::Task<std::optional<Domain::GitWriteResult>> switching = branches_.switchToAsync(row->branch);
    co_await std::move(switching);
}

QCoro::Task<> BranchesViewModel::requestMergeAsync(std::optional<BranchRow> row)
{
    if (!row)
        co_return;
    // The picker closes even when no merge dialog follows, be it for the current branch or because
    // no opener was set.
    setIsPickerOpen(false);
    if (row->isCurrent || !openMerge_)
        co_return;
    QCoro::Task<> opening = openMerge_(row->branch);
    co_await std::move(opening);
}

QCoro::Task<> BranchesViewModel::requestDeleteAsync(std::optional<BranchRow> row)
{
    if (!row)
        co_return;
    setIsPickerOpen(false);
    // One confirmation block serves all deletes, so a new request is turned away while it is still
    // running one.
    if (row->isCurrent || delete_->isRunning())
        co_return;
    // The view model can be destroyed while the question is pending. After the await, self is
    // tested before delete_ is read, as that is a member of this object.
    const QPointer<BranchesViewModel> self(this);
    QCoro::Task<bool> asking = branches_.requestDeleteAsync(row->branch);
    const bool needsConfirmation = co_await std::move(asking);
    if (self && needsConfirmation)
        delete_->request(std::move(*row));
}

// Unlike switching, merging and deleting, this does not turn the current branch away.
void BranchesViewModel::requestRename(std::optional<BranchRow> row)
{
    if (!row)
        return;
    setIsPickerOpen(false);
    rename_->open(*row, branches_.branches().value());
}

QCoro::Task<> BranchesViewModel::renameBranchAsync()
{
    const std::optional<BranchRow>& branch = rename_->branch();
    if (!rename_->isOpen() || !branch)
        co_return;
    // The branch and the name are copied into the write, so it uses what was entered at submit
    // even if the draft changes afterwards. The reference to the draft's branch is read here,
    // before the first suspension.
    Form::Write write = [&branches = branches_, info = branch->branch, name = rename_->name()] {
        return branches.renameAsync(info, name);
    };
    Form::WriteTask submitting = rename_->submitAsync(std::move(write), renameFailed);
    co_await std::move(submitting);
}

bool BranchesViewModel::canOpenCreate() const
{
    return repository_ && repository_->snapshot() && !repository_->isWriting();
}

QCoro::Task<> BranchesViewModel::openCreateAsync(std::optional<Domain::StartPoint> start)
{
    setIsPickerOpen(false);
    // The option's parent is the draft, so Qt deletes it with the draft at the latest. Null means
    // no commit was asked for.
    StartPointOption* requested = start ? new StartPointOption(std::move(*start), draft_) : nullptr;
    // The dialog opens at once with the catalog at hand. A catalog that arrives during the await
    // below reaches the open draft through followList().
    draft_->open(branches_.branches().value(), currentName(), requested);
    QCoro::Task<> loading = branches_.branches().currentLoadAsync();
    co_await std::move(loading);
}

QCoro::Task<> BranchesViewModel::createBranchAsync()
{
    if (!draft_->isOpen())
        co_return;
    // Taken once, so the operation given to createAsync() and the one the write runs are the same
    // whatever is typed in between.
    const Domain::BranchOperation operation = draft_->toOperation();
    const QPointer<BranchDraft> draft(draft_);
    // The branches model decides when this runs, which may be after the draft is gone. It then
    // yields a task without a result instead of touching the draft.
    Application::BranchesModel::MoveRun submit = [draft, &branches = branches_, operation]() -> Form::WriteTask {
        if (!draft)
            return []() -> Form::WriteTask { co_return std::nullopt; }();
        Form::Write write
            = [&branches, operation] { return branches.writeAsync(Domain::BranchAction::Create, operation); };
        return draft->submitAsync(std::move(write), createFailed);
    };
    QCoro::Task<std::optional<Domain::GitWriteResult>> creating = branches_.createAsync(operation, std::move(submit));
    co_await std::move(creating);
}

void BranchesViewModel::createPullRequest(std::optional<BranchRow> row)
{
    if (!row)
        return;
    setIsPickerOpen(false);
    // The host is asked for at the moment of use. Without a source or a host, or for a row without
    // a request, the picker closes and nothing else happens.
    IShellHost* host = hostSource_ ? hostSource_() : nullptr;
    if (host && row->request)
        host->openBrowser(row->request->address.toString());
}

std::optional<BranchRow> BranchesViewModel::rowOf(const QVariant& parameter)
{
    // A parameter that is no BranchRow becomes nullopt, which the methods behind the commands take
    // as nothing to do.
    if (!parameter.canConvert<BranchRow>())
        return std::nullopt;
    return parameter.value<BranchRow>();
}

AsyncCommand* BranchesViewModel::openBranchPickerCommand()
{
    // Built on the first call and returned by later ones, so the pointer never changes, as the
    // CONSTANT property promises. The other command getters work the same way.
    if (!openBranchPickerCommand_)
        openBranchPickerCommand_
            = new AsyncCommand([this] { return openBranchPickerAsync(); }, {}, AsyncCommand::Overlap::Allowed, this);
    return openBranchPickerCommand_;
}

AsyncCommand* BranchesViewModel::switchToFirstMatchCommand()
{
    if (!switchToFirstMatchCommand_)
        switchToFirstMatchCommand_
            = new AsyncCommand([this] { return switchToFirstMatchAsync(); }, {}, AsyncCommand::Overlap::Refused, this);
    return switchToFirstMatchCommand_;
}

AsyncCommand* BranchesViewModel::openCreateBranchCommand()
{
    if (!openCreateBranchCommand_)
        openCreateBranchCommand_ = new AsyncCommand([this] { return openCreateAsync(std::nullopt); },
            [this] { return canOpenCreate(); }, AsyncCommand::Overlap::Allowed, this);
    return openCreateBranchCommand_;
}

AsyncCommand* BranchesViewModel::createBranchFromCommitCommand()
{
    if (!createBranchFromCommitCommand_)
        createBranchFromCommitCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                // The selection is read when the command runs, not when it was enabled, so it can
                // be empty here.
                const std::optional<Domain::HistoryCommit>& selected = history_.selected();
                if (!selected)
                    return []() -> QCoro::Task<> { co_return; }();
                return openCreateAsync(Domain::StartPoint::atCommit(*selected));
            },
            [this] { return history_.canActOnSelected(); }, AsyncCommand::Overlap::Allowed, this);
    return createBranchFromCommitCommand_;
}

RelayCommand* BranchesViewModel::cancelCreateBranchCommand()
{
    if (!cancelCreateBranchCommand_)
        cancelCreateBranchCommand_ = new RelayCommand([this] { draft_->close(); }, {}, this);
    return cancelCreateBranchCommand_;
}

AsyncCommand* BranchesViewModel::createBranchCommand()
{
    if (!createBranchCommand_)
        createBranchCommand_ = new AsyncCommand([this] { return createBranchAsync(); },
            [this] { return draft_->isOpen() && repository_ && repository_->canWrite() && draft_->isValid(); },
            AsyncCommand::Overlap::Refused, this);
    return createBranchCommand_;
}

AsyncCommand* BranchesViewModel::requestDeleteCommand()
{
    if (!requestDeleteCommand_)
        requestDeleteCommand_
            = new AsyncCommand([this](const QVariant& parameter) { return requestDeleteAsync(rowOf(parameter)); }, {},
                AsyncCommand::Overlap::Allowed, this);
    return requestDeleteCommand_;
}

RelayCommand* BranchesViewModel::createPullRequestCommand()
{
    if (!createPullRequestCommand_)
        createPullRequestCommand_
            = new RelayCommand([this](const QVariant& parameter) { createPullRequest(rowOf(parameter)); },
                [](const QVariant& parameter) {
                    // The predicate judges the row it is given, so the command is enabled for one
                    // row and disabled for another; a parameter that is no row disables it.
                    const std::optional<BranchRow> row = rowOf(parameter);
                    return row && row->request.has_value();
                },
                this);
    return createPullRequestCommand_;
}

RelayCommand* BranchesViewModel::requestRenameCommand()
{
    if (!requestRenameCommand_)
        requestRenameCommand_
            = new RelayCommand([this](const QVariant& parameter) { requestRename(rowOf(parameter)); }, {}, this);
    return requestRenameCommand_;
}

AsyncCommand* BranchesViewModel::renameBranchCommand()
{
    // Opening the dialog does not enable this alone: the repository must accept writes and the new
    // name must be valid too.
    if (!renameBranchCommand_)
        renameBranchCommand_ = new AsyncCommand([this] { return renameBranchAsync(); },
            [this] { return rename_->isOpen() && repository_ && repository_->canWrite() && rename_->isValid(); },
            AsyncCommand::Overlap::Refused, this);
    return renameBranchCommand_;
}

RelayCommand* BranchesViewModel::cancelRenameCommand()
{
    if (!cancelRenameCommand_)
        cancelRenameCommand_ = new RelayCommand([this] { rename_->close(); }, {}, this);
    return cancelRenameCommand_;
}

AsyncCommand* BranchesViewModel::requestMergeCommand()
{
    if (!requestMergeCommand_)
        requestMergeCommand_
            = new AsyncCommand([this](const QVariant& parameter) { return requestMergeAsync(rowOf(parameter)); }, {},
                AsyncCommand::Overlap::Refused, this);
    return requestMergeCommand_;
}

AsyncCommand* BranchesViewModel::switchToBranchCommand()
{
    // There is no predicate, so the current branch can be picked as well; switchToBranchAsync()
    // then only closes the picker.
    if (!switchToBranchCommand_)
        switchToBranchCommand_
            = new AsyncCommand([this](const QVariant& parameter) { return switchToBranchAsync(rowOf(parameter)); }, {},
                AsyncCommand::Overlap::Refused, this);
    return switchToBranchCommand_;
}

} // namespace Orvo::ViewModels

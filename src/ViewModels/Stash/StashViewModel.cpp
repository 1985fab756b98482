/*
 * Keeps the stash button, picker, create form and drop question in step with the repository's
 * stash and history models. A newly loaded list reaches followList, which rebuilds the rows and
 * announces what depends on them. The selected stash is not stored: it is found on each read by
 * looking up the previewed stash's id in the rows. Creating, applying and dropping all write
 * through the stashes model. Commands are made on first request, and the constructor requests the
 * four whose availability depends on the repository, so that it can register them for requery
 * until the destructor removes them.
 */
#include "ViewModels/Stash/StashViewModel.h"

#include "Application/Live/HistoryModel.h"
#include "Application/Live/StashesModel.h"
#include "Domain/Stash/StashList.h"
#include "Domain/Views/History/StashText.h"
#include "ViewModels/Navigation/Navigator.h"

#include <algorithm>

namespace Orvo::ViewModels {

namespace {

const QString stashFailed = QStringLiteral("The changes could not be stashed. Refresh and try again.");
const QString dropFailed = QStringLiteral("The stash could not be dropped. Refresh and try again.");

Domain::StashOperation stashOperationOf(const StashRow& row)
{
    // Apply and drop name the stash by its id; the other fields matter only to a push and stay at
    // neutral values.
    return Domain::StashOperation { .message = {}, .includeUntracked = false, .id = row.entry.id };
}

} // namespace

StashViewModel::StashViewModel(Application::Repository& repository, Navigator& navigator, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , stashes_(repository.stashes())
    , history_(repository.history())
    , navigator_(navigator)
    , draft_(new StashDraft(this))
    , drop_(new Confirmation<StashRow>(
          repository,
          [&stashes = repository.stashes()](
              StashRow row) { return stashes.writeAsync(Domain::StashAction::Drop, stashOperationOf(row)); },
          [](const StashRow& row) { return Domain::StashText::dropQuestion(row.entry); }, dropFailed, {}, this))
    , rows_(new ValueRowsOf<StashRow>([](const StashRow& row) { return row.entry.id; }, this))
{
    connect(&history_, &Application::HistoryModel::previewedStashChanged, this, &StashViewModel::announcePreview);
    connect(stashes_.stashesLoader(), &Application::LoaderBase::valueChanged, this, &StashViewModel::followList);
    // canCreateStash reads whether the form is open, so the command must be asked again when that
    // changes.
    for (auto changed : { &Form::isOpenChanged, &Form::noticeChanged })
        connect(draft_, changed, this, [this] { createStashCommand()->notifyCanExecuteChanged(); });
    // There is no need to wait for isValidChanged: isValid reads the message when asked, so the
    // answer is already the new one here.
    connect(draft_, &StashDraft::messageChanged, this, [this] { createStashCommand()->notifyCanExecuteChanged(); });
    // Whether there are stashes follows the stash model; the hint names the branch of the snapshot shown.
    connect(&repository, &Application::Repository::snapshotApplied, this,
        [this](const Application::Repository::Snapshot& snapshot, const Application::Repository::Snapshot& previous) {
            // Either snapshot may be null, for instance the previous one at the first load, and
            // then counts as having no branch.
            const auto branchOf
                = [](const Application::Repository::Snapshot& shown) { return shown ? shown->branch : std::nullopt; };
            // Compares the worded hints, not the snapshots, so a refresh that stays on the same
            // branch emits nothing.
            if (Domain::StashText::defaultHint(branchOf(snapshot))
                != Domain::StashText::defaultHint(branchOf(previous)))
                emit stashDefaultHintChanged();
        });
    connect(&stashes_, &Application::StashesModel::hasStashesChanged, this, &StashViewModel::hasStashesChanged);
    connect(&stashes_, &Application::StashesModel::canPushChanged, this, [this] {
        openStashCommand()->notifyCanExecuteChanged();
        createStashCommand()->notifyCanExecuteChanged();
    });
    // The cancel, picker and preview commands have no condition and so are not registered. A
    // command added here must also be removed in the destructor.
    repository.requery().add({ openStashCommand(), createStashCommand(), applyCommand(), requestDropCommand() });
    // The connection above reports only later changes, so the value the loader already holds is
    // read once here. It has to come after drop_ and rows_ are made, as followList uses both.
    followList();
}

StashViewModel::~StashViewModel()
{
    // The repository may be gone already, which the QPointer shows. The commands are children of
    // this object and are deleted only after this body, so their pointers are still valid. The
    // fields are read directly, since the getters could create a command during destruction. The
    // casts give the two command types the one element type the list needs.
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(openStashCommand_),
                 static_cast<Application::RequeryTarget*>(createStashCommand_),
                 static_cast<Application::RequeryTarget*>(applyCommand_),
                 static_cast<Application::RequeryTarget*>(requestDropCommand_) })
            repository_->requery().remove(command);
}

Application::LoaderBase* StashViewModel::list() const
{
    return stashes_.stashesLoader();
}

bool StashViewModel::hasStashes() const
{
    return stashes_.hasStashes();
}

void StashViewModel::setIsPickerOpen(bool open)
{
    if (isPickerOpen_ == open)
        return;
    isPickerOpen_ = open;
    emit isPickerOpenChanged();
}

QString StashViewModel::stashButtonText() const
{
    return Domain::StashList::buttonText(stashes_.stashes().value());
}

QString StashViewModel::stashCountText() const
{
    return Domain::StashList::countText(stashes_.stashes().value());
}

QString StashViewModel::stashDefaultHint() const
{
    // Without a repository or a snapshot the hint is worded as for no branch.
    const Application::Repository::Snapshot snapshot = repository_ ? repository_->snapshot() : nullptr;
    return Domain::StashText::defaultHint(snapshot ? snapshot->branch : std::nullopt);
}

std::optional<StashRow> StashViewModel::selectedStash() const
{
    // A previewed stash that is missing from the rows, say after it was dropped, counts as no
    // selection, so isStashPreview turns false even while the history model still names it.
    const std::optional<Domain::StashEntry>& previewed = history_.previewedStash();
    if (!previewed)
        return std::nullopt;
    for (const StashRow& row : rows())
        if (row.entry.id == previewed->id)
            return row;
    return std::nullopt;
}

QVariant StashViewModel::selectedStashValue() const
{
    const std::optional<StashRow> row = selectedStash();
    return row ? QVariant::fromValue(*row) : QVariant();
}

QString StashViewModel::stashPreviewTitle() const
{
    const std::optional<StashRow> row = selectedStash();
    return row ? Domain::StashText::previewTitle(row->entry) : QString();
}

void StashViewModel::openStash()
{
    // Checked here as well as in the command, because the method is public and can be called
    // directly.
    if (!stashes_.canPush())
        return;
    // The fields are cleared between closing and opening, so the dialog starts with an empty
    // message and without untracked files, even if it was open before.
    draft_->close();
    draft_->resetFields();
    draft_->setIsOpen(true);
}

bool StashViewModel::canCreateStash() const
{
    return draft_->isOpen() && stashes_.canPush() && draft_->isValid();
}

QCoro::Task<> StashViewModel::createStashAsync()
{
    if (!draft_->isOpen())
        co_return;
    // The operation is copied from the draft now, so typing during the write does not change what
    // is stashed. The lambda holds the stashes model and not this view model.
    Form::Write write = [&stashes = stashes_, operation = draft_->toOperation()] {
        return stashes.writeAsync(Domain::StashAction::Push, operation);
    };
    Form::WriteTask submitting = draft_->submitAsync(std::move(write), stashFailed);
    co_await std::move(submitting);
}

QCoro::Task<> StashViewModel::previewAsync(std::optional<StashRow> row)
{
    if (!row)
        co_return;
    // The picker closes and the History page shows before the preview starts. No member is used
    // after the await, so no guard like the one in applyAsync is needed.
    setIsPickerOpen(false);
    navigator_.showHistory();
    QCoro::Task<> previewing = history_.previewAsync(row->entry);
    co_await std::move(previewing);
}

QCoro::Task<> StashViewModel::applyAsync(std::optional<StashRow> row)
{
    if (!row)
        co_return;
    setIsPickerOpen(false);
    // The view model can be destroyed while git runs, for example when the workbench moves to
    // another root. navigator_ is reached through this, so self is tested first after the await.
    const QPointer<StashViewModel> self(this);
    QCoro::Task<std::optional<Domain::GitWriteResult>> writing
        = stashes_.writeAsync(Domain::StashAction::Apply, stashOperationOf(*row));
    const std::optional<Domain::GitWriteResult> result = co_await std::move(writing);
    // An absent result, or one that did not start, leaves the user on the current page.
    if (self && result && result->started())
        navigator_.showFileStatus();
}

void StashViewModel::requestDrop(std::optional<StashRow> row)
{
    if (!row)
        return;
    setIsPickerOpen(false);
    // Only puts the question; the write runs from the function given to the confirmation in the
    // constructor.
    drop_->request(std::move(*row));
}

std::optional<StashRow> StashViewModel::rowOf(const QVariant& parameter)
{
    // Without this check, value would return a default row with an empty id for a foreign or empty
    // parameter. Callers treat the missing row as nothing to do.
    if (!parameter.canConvert<StashRow>())
        return std::nullopt;
    return parameter.value<StashRow>();
}

bool StashViewModel::canWriteRow(const QVariant& parameter) const
{
    return repository_ && repository_->canWrite() && rowOf(parameter).has_value();
}

void StashViewModel::followList()
{
    QList<StashRow> rows;
    // If the repository is gone the rows get no clock, and their detail falls back to the system
    // time.
    for (const Domain::StashEntry& entry : stashes_.stashes().value())
        rows.append(StashRow { .entry = entry, .clock = repository_ ? repository_->time() : nullptr });
    // The rows are replaced before any signal, because listeners read the selected stash back from
    // them.
    rows_->setRows(rows);
    emit stashButtonTextChanged();
    emit stashCountTextChanged();
    announcePreview();
    // Closes a drop question whose stash has left the list. With a question open for id A, a
    // reload listing B and C closes it, while one listing A and D keeps it.
    if (const std::optional<StashRow>& subject = drop_->subject()) {
        const bool listed = std::any_of(this->rows().cbegin(), this->rows().cend(),
            [&subject](const StashRow& row) { return row.entry.id == subject->entry.id; });
        if (!listed)
            drop_->close();
    }
}

void StashViewModel::announcePreview()
{
    // All three properties derive from selectedStash, which depends on both the previewed stash
    // and the rows, so a change of either announces them together.
    emit selectedStashChanged();
    emit isStashPreviewChanged();
    emit stashPreviewTitleChanged();
}

RelayCommand* StashViewModel::openStashCommand()
{
    // Later calls return the same object, as the CONSTANT property requires; the view model is its
    // parent and deletes it.
    if (!openStashCommand_)
        openStashCommand_ = new RelayCommand([this] { openStash(); }, [this] { return stashes_.canPush(); }, this);
    return openStashCommand_;
}

RelayCommand* StashViewModel::cancelStashCommand()
{
    if (!cancelStashCommand_)
        cancelStashCommand_ = new RelayCommand([this] { draft_->close(); }, {}, this);
    return cancelStashCommand_;
}

AsyncCommand* StashViewModel::createStashCommand()
{
    if (!createStashCommand_)
        createStashCommand_ = new AsyncCommand([this] { return createStashAsync(); },
            [this] { return canCreateStash(); }, AsyncCommand::Overlap::Refused, this);
    return createStashCommand_;
}

AsyncCommand* StashViewModel::openStashPickerCommand()
{
    // Only reloads the list; whether the picker is open is set through its own property.
    if (!openStashPickerCommand_)
        openStashPickerCommand_ = new AsyncCommand(
            [this] { return stashes_.stashes().reloadAsync(); }, {}, AsyncCommand::Overlap::Refused, this);
    return openStashPickerCommand_;
}

AsyncCommand* StashViewModel::previewCommand()
{
    // Has no condition, so a stash can be previewed while the repository refuses writes.
    if (!previewCommand_)
        previewCommand_ = new AsyncCommand([this](const QVariant& parameter) { return previewAsync(rowOf(parameter)); },
            {}, AsyncCommand::Overlap::Refused, this);
    return previewCommand_;
}

AsyncCommand* StashViewModel::applyCommand()
{
    // The condition depends on the row passed, so it is false for a parameter that holds no
    // StashRow.
    if (!applyCommand_)
        applyCommand_ = new AsyncCommand([this](const QVariant& parameter) { return applyAsync(rowOf(parameter)); },
            [this](const QVariant& parameter) { return canWriteRow(parameter); }, AsyncCommand::Overlap::Refused, this);
    return applyCommand_;
}

RelayCommand* StashViewModel::requestDropCommand()
{
    if (!requestDropCommand_)
        requestDropCommand_ = new RelayCommand([this](const QVariant& parameter) { requestDrop(rowOf(parameter)); },
            [this](const QVariant& parameter) { return canWriteRow(parameter); }, this);
    return requestDropCommand_;
}

} // namespace Orvo::ViewModels

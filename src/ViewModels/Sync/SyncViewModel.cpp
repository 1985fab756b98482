/*
 * Ties the sync panel's pickers, texts and buttons to the remotes model and the missing-repository
 * model. A user's choice travels down: the selection raises changed(), and choose() hands the
 * remote and branch to the remotes model. Answers travel up: targetFollowed brings a whole new
 * selection, choiceChanged updates the present one, and the other model signals are passed on for
 * the bindings. Both models are held through QPointer, so once one is gone the getters fall back
 * to empty values and the command guards answer false. Commands are made on first request and
 * kept.
 */
#include "ViewModels/Sync/SyncViewModel.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/MissingRepositoryModel.h"
#include "Application/Sync/RemotesModel.h"

namespace Orvo::ViewModels {

SyncViewModel::SyncViewModel(
    Application::RemotesModel& remotes, Application::MissingRepositoryModel& missing, QObject* parent)
    : QObject(parent)
    , remotes_(&remotes)
    , missing_(&missing)
    , selection_(SyncSelection::makeEmpty())
    , upstreamRows_(new SyncBranchRows(this))
{
    Application::Requery& requery = remotes.repository().requery();
    // Calling the getters here creates these five commands at once. The destructor removes the
    // same five, so the two lists have to change together.
    requery.add(
        { fetchCommand(), pullCommand(), pushCommand(), saveSyncAccountCommand(), createMissingRepositoryCommand() });
    // canChooseSyncTarget() is computed afresh on each read, so every requery suggestion makes the
    // bindings read it again.
    connect(&requery, &Application::Requery::suggested, this, &SyncViewModel::canChooseSyncTargetChanged);
    // A new target gets a new selection object, while choiceChanged below keeps the object and
    // only updates what it shows.
    connect(&remotes, &Application::RemotesModel::targetFollowed, this, [this](const Domain::SyncBranchChoice& choice) {
        setSelection(selection_->following(remotes_->target(), choice));
    });
    connect(&remotes, &Application::RemotesModel::choiceChanged, this,
        [this](const Domain::SyncBranchChoice& choice) { selection_->show(remotes_->target(), choice); });
    // The account selection belongs to the overview, so a new overview can bring another one and
    // the connection to it has to move along.
    connect(&remotes, &Application::RemotesModel::overviewChanged, this, [this] {
        emit panelChanged();
        followAccounts();
    });
    connect(
        &remotes.repository(), &Application::Repository::snapshotApplied, this, &SyncViewModel::publishContextChanged);
    // Qt calls slots in the order they were connected, so the selection has already been replaced
    // by the handler above when this signal goes out.
    connect(&remotes, &Application::RemotesModel::targetFollowed, this, &SyncViewModel::publishContextChanged);
    connect(&remotes, &Application::RemotesModel::isReadingChanged, this, &SyncViewModel::isSyncBusyChanged);
    // A fetch failure has no signal of its own here: it shares panelChanged, which makes all the
    // panel's bindings read again.
    connect(&remotes, &Application::RemotesModel::fetchFailureChanged, this, &SyncViewModel::panelChanged);
    // The command pointer is used directly because the requery list above has already created it.
    connect(&missing, &Application::MissingRepositoryModel::offerChanged, this, [this] {
        emit missingRepositoryChanged();
        createMissingRepositoryCommand_->notifyCanExecuteChanged();
    });
    connect(&missing, &Application::MissingRepositoryModel::canCreateChanged, createMissingRepositoryCommand(),
        &Command::notifyCanExecuteChanged);
    // An overview that was there before this constructor ran raises no overviewChanged, so its
    // account selection is connected by hand.
    followAccounts();
}

SyncViewModel::~SyncViewModel()
{
    if (!remotes_)
        return;
    // The commands are children of this object and are deleted only after this body, by the
    // QObject destructor. The requery has to let go of them before that.
    Application::Requery& requery = remotes_->repository().requery();
    for (Command* command : std::initializer_list<Command*> {
             fetchCommand_, pullCommand_, pushCommand_, saveSyncAccountCommand_, createMissingRepositoryCommand_ })
        requery.remove(command);
}

void SyncViewModel::setUpstreamPickerOpen(bool open)
{
    if (upstreamPickerOpen_ == open)
        return;
    upstreamPickerOpen_ = open;
    emit isUpstreamPickerOpenChanged();
}

void SyncViewModel::setRemotePickerOpen(bool open)
{
    if (remotePickerOpen_ == open)
        return;
    remotePickerOpen_ = open;
    emit isRemotePickerOpenChanged();
}

const Application::SyncOverview& SyncViewModel::panel() const
{
    // The method returns a reference, so the fallback is static: a local one would be gone when
    // the caller reads it.
    static const Application::SyncOverview none = Application::SyncOverview::empty();
    return remotes_ ? remotes_->overview() : none;
}

QString SyncViewModel::fetchFailure() const
{
    return remotes_ ? remotes_->fetchFailure() : QString();
}

bool SyncViewModel::isSyncBusy() const
{
    return remotes_ && remotes_->isReading();
}

bool SyncViewModel::canChooseSyncTarget() const
{
    return remotes_ && remotes_->canChooseTarget();
}

const std::optional<Domain::MissingRepository>& SyncViewModel::missingRepository() const
{
    static const std::optional<Domain::MissingRepository> none;
    return missing_ ? missing_->offer() : none;
}

Domain::PublishContext SyncViewModel::publishContext() const
{
    return remotes_ ? remotes_->publishContext() : Domain::PublishContext::empty();
}

void SyncViewModel::followAccounts()
{
    // On the first call the handle is still empty, and disconnecting it does nothing. Clearing it
    // afterwards leaves no stale handle when the new overview has no account selection.
    disconnect(accountsConnection_);
    accountsConnection_ = {};
    if (Application::SyncAccountSelection* selection = accounts())
        accountsConnection_ = connect(
            selection, &Application::SyncAccountSelection::selectedChanged, this, &SyncViewModel::accountChoiceChanged);
    // The list and the choice within it both come from the new account selection, so both groups
    // of bindings are told.
    emit accountsChanged();
    emit accountChoiceChanged();
}

bool SyncViewModel::hasAccountChoices() const
{
    const Application::SyncAccountSelection* selection = accounts();
    return selection && selection->hasChoices();
}

QStringList SyncViewModel::accountItems() const
{
    QStringList items;
    if (const Application::SyncAccountSelection* selection = accounts())
        for (const Domain::AccountChoice& choice : selection->items())
            items.append(choice.display);
    return items;
}

int SyncViewModel::accountIndex() const
{
    const Application::SyncAccountSelection* selection = accounts();
    if (!selection || !selection->selected())
        return -1;
    // The position is found by equality: with three choices and the second selected this gives 1.
    // A selected choice that is not in the list also gives -1.
    return static_cast<int>(selection->items().indexOf(*selection->selected()));
}

void SyncViewModel::setAccountIndex(int index)
{
    Application::SyncAccountSelection* selection = accounts();
    if (!selection)
        return;
    const QList<Domain::AccountChoice> items = selection->items();
    // With two choices, 0 and 1 pass while -1 and 2 are ignored. A -1 can come back from a control
    // that has nothing selected.
    if (index < 0 || index >= items.size())
        return;
    selection->setSelected(items.at(index));
}

bool SyncViewModel::isAccountUnsaved() const
{
    const Application::SyncAccountSelection* selection = accounts();
    return selection && selection->isUnsaved();
}

QString SyncViewModel::accountMessage() const
{
    const Application::SyncAccountSelection* selection = accounts();
    return selection ? selection->message() : QString();
}

QString SyncViewModel::missingRepositoryText() const
{
    return missingRepository() ? missingRepository()->text() : QString();
}

QString SyncViewModel::missingRepositoryNote() const
{
    return missingRepository() ? missingRepository()->note() : QString();
}

void SyncViewModel::setSelection(std::unique_ptr<SyncSelection> selection)
{
    if (selection == selection_)
        return;
    // The old selection lives on until the event loop runs, and a late changed() from it would
    // make choose() read the new selection. Both connections are therefore cut first.
    disconnect(selectionConnection_);
    disconnect(rowsConnection_);
    // The old selection may be the sender of the signal being handled: it goes once the event loop runs again.
    SyncSelection* old = selection_.release();
    // Once released, the old selection has no owner. The parent makes sure it is still deleted
    // with this object if the event loop never runs again.
    old->setParent(this);
    old->deleteLater();
    selection_ = std::move(selection);
    selectionConnection_ = connect(selection_.get(), &SyncSelection::changed, this, &SyncViewModel::choose);
    rowsConnection_ = connect(selection_.get(), &SyncSelection::visibleChanged, upstreamRows_,
        [this] { upstreamRows_->show(selection_->visible()); });
    // The rows are filled in before selectionChanged, so a binding that reads the selection and
    // the list together sees matching ones.
    upstreamRows_->show(selection_->visible());
    emit selectionChanged();
}

// Passes the selection's current remote and branch to the model, with no selected row sent as no
// branch. The model's answer comes back through show(), which does not raise changed(), so the two
// do not call each other in a circle.
void SyncViewModel::choose()
{
    if (!remotes_)
        return;
    const SyncBranchRow* row = selection_->selectedBranch();
    remotes_->choose(selection_->remoteName(), row ? std::optional(row->branch()) : std::nullopt);
}

void SyncViewModel::chooseBranch(SyncBranchRow* row)
{
    // The picker closes even when the row is the one already chosen. A null row is passed on as no
    // branch.
    setUpstreamPickerOpen(false);
    selection_->setSelectedBranch(row);
}

void SyncViewModel::chooseRemote(const QString& name)
{
    setRemotePickerOpen(false);
    selection_->setRemoteName(name);
}

void SyncViewModel::chooseFirstBranch()
{
    // When the search matches nothing, the picker stays open and the choice stays as it was.
    if (!selection_->visible().isEmpty())
        chooseBranch(selection_->visible().constFirst().get());
}

RelayCommand* SyncViewModel::openUpstreamPickerCommand()
{
    // The command resets the search only. The picker's open state is changed through
    // setUpstreamPickerOpen().
    if (!openUpstreamPickerCommand_)
        openUpstreamPickerCommand_ = new RelayCommand([this] { selection_->setSearch(QStringLiteral("")); }, {}, this);
    return openUpstreamPickerCommand_;
}

RelayCommand* SyncViewModel::chooseBranchCommand()
{
    // A variant that holds another kind of object, or none, turns into a null row in the cast.
    if (!chooseBranchCommand_)
        chooseBranchCommand_ = new RelayCommand(
            [this](const QVariant& row) { chooseBranch(qobject_cast<SyncBranchRow*>(row.value<QObject*>())); },
            RelayCommand::Guard(), this);
    return chooseBranchCommand_;
}

RelayCommand* SyncViewModel::chooseRemoteCommand()
{
    if (!chooseRemoteCommand_)
        chooseRemoteCommand_ = new RelayCommand(
            [this](const QVariant& row) {
                // Takes either a row of the remote list or a plain remote name, so a caller may
                // pass whichever it has.
                chooseRemote(row.canConvert<SyncRemoteRow>() ? row.value<SyncRemoteRow>().name : row.toString());
            },
            RelayCommand::Guard(), this);
    return chooseRemoteCommand_;
}

RelayCommand* SyncViewModel::chooseFirstBranchCommand()
{
    if (!chooseFirstBranchCommand_)
        chooseFirstBranchCommand_ = new RelayCommand([this] { chooseFirstBranch(); }, {}, this);
    return chooseFirstBranchCommand_;
}

// Shared by fetch, pull and saving the account. Each caller works out allowed when the command
// runs, with the same test its guard uses, and the model receives the result.
QCoro::Task<> SyncViewModel::synchronizeAsync(int action, bool allowed)
{
    QPointer<Application::RemotesModel> remotes = remotes_;
    if (!remotes)
        co_return;
    co_await remotes->synchronizeAsync(static_cast<Domain::SyncAction>(action), allowed);
}

AsyncCommand* SyncViewModel::fetchCommand()
{
    if (!fetchCommand_)
        fetchCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                return synchronizeAsync(
                    static_cast<int>(Domain::SyncAction::Fetch), remotes_ && remotes_->canSynchronize());
            },
            [this] { return remotes_ && remotes_->canSynchronize(); }, AsyncCommand::Overlap::Refused, this);
    return fetchCommand_;
}

AsyncCommand* SyncViewModel::pullCommand()
{
    // Same path as fetch, but with canPull() as the test in both the guard and the run.
    if (!pullCommand_)
        pullCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                return synchronizeAsync(static_cast<int>(Domain::SyncAction::Pull), remotes_ && remotes_->canPull());
            },
            [this] { return remotes_ && remotes_->canPull(); }, AsyncCommand::Overlap::Refused, this);
    return pullCommand_;
}

AsyncCommand* SyncViewModel::pushCommand()
{
    if (!pushCommand_)
        pushCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                // This lambda is itself a coroutine. It reads the view model only here, before it
                // can suspend, and goes on with the local pointer.
                QPointer<Application::RemotesModel> remotes = remotes_;
                if (remotes)
                    co_await remotes->pushAsync();
            },
            [this] { return remotes_ && remotes_->canPush(); }, AsyncCommand::Overlap::Refused, this);
    return pushCommand_;
}

AsyncCommand* SyncViewModel::saveSyncAccountCommand()
{
    // Saving the account is a sync action like fetch, so it goes through synchronizeAsync() and
    // not through the account selection.
    if (!saveSyncAccountCommand_)
        saveSyncAccountCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                return synchronizeAsync(
                    static_cast<int>(Domain::SyncAction::SelectAccount), remotes_ && remotes_->canSaveAccount());
            },
            [this] { return remotes_ && remotes_->canSaveAccount(); }, AsyncCommand::Overlap::Refused, this);
    return saveSyncAccountCommand_;
}

// Runs on the missing-repository model, yet its guard is asked again from three sides: the remotes
// model's requery, offerChanged and canCreateChanged.
AsyncCommand* SyncViewModel::createMissingRepositoryCommand()
{
    if (!createMissingRepositoryCommand_)
        createMissingRepositoryCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> {
                QPointer<Application::MissingRepositoryModel> missing = missing_;
                if (missing)
                    co_await missing->createAsync();
            },
            [this] { return missing_ && missing_->canCreate(); }, AsyncCommand::Overlap::Refused, this);
    return createMissingRepositoryCommand_;
}

} // namespace Orvo::ViewModels

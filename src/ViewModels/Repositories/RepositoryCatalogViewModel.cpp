/*
 * Runs the repository list page by joining listed local folders and hosted account repositories
 * into one selection, one filter and one set of commands. Catalog signals rebuild the account
 * groups and match hosted rows to local ones; the result then goes to the filter. A selection on
 * one side clears the other, with the syncing_ flag stopping the signals this causes from coming
 * back. Commands whose guards depend on shared state are registered with the session's re-query,
 * and invalidate() asks for them to be evaluated again.
 */
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include "Domain/Presentation/WorkspaceSections.h"
#include "ViewModels/Commands/UnhandledFailures.h"

#include <QHash>
#include <QUrl>

#include <exception>
#include <initializer_list>

namespace Orvo::ViewModels {

using Application::CatalogModel;
using Domain::WorkspaceSection;

namespace {

// A catalog read nobody waits for; a failure goes where a command's would.
QCoro::Task<> readUnawaited(QPointer<CatalogModel> catalog)
{
    // The caller drops this task, so an exception left to escape would be stored in it and seen by
    // nobody.
    try {
        if (!catalog)
            co_return;
        QCoro::Task<> reading = catalog->readAsync();
        co_await std::move(reading);
    } catch (...) {
        UnhandledFailures::report(std::current_exception());
    }
}

// Gives null for an empty parameter or an object of another type, so the methods behind the
// commands have to accept null.
LocalRepositoryRow* localRowOf(const QVariant& parameter)
{
    return qobject_cast<LocalRepositoryRow*>(parameter.value<QObject*>());
}

RemoteRepositoryRow* remoteRowOf(const QVariant& parameter)
{
    return qobject_cast<RemoteRepositoryRow*>(parameter.value<QObject*>());
}

} // namespace

// Builds the page's parts and wires them together. The order matters: state_ comes first because
// local_ and clone_ take a reference to it, and local_ comes before clone_ for the same reason.
// All are children of this object, so they outlive the destructor's body.
RepositoryCatalogViewModel::RepositoryCatalogViewModel(
    CatalogModel& catalog, Application::RepositorySession& session, Navigator& navigator, QObject* parent)
    : QObject(parent)
    , catalog_(catalog)
    , session_(&session)
    , navigator_(navigator)
{
    connect(&session, &Application::RepositorySession::currentChanged, this,
        &RepositoryCatalogViewModel::repositoryChanged);
    // The connection moves to the new repository before hasRepositoryChanged is raised, so a later
    // change of that repository is not missed.
    connect(&session, &Application::RepositorySession::currentChanged, this, [this] {
        followRepository();
        emit hasRepositoryChanged();
    });
    // A repository that is already current raises no currentChanged, so it is followed here.
    followRepository();

    state_ = new CatalogState(catalog, this);
    local_ = new LocalRepositoriesViewModel(
        *state_, catalog, [this] { return host(); }, session.requery(), Application::TimeProvider::system(), this);
    filter_ = new CatalogFilterViewModel(this);
    clone_ = new CloneViewModel(
        *state_, *local_, [this](LocalRepositoryRow* row) { return openEntryAsync(row); }, catalog,
        [this] { return host(); }, this);

    connect(&catalog, &CatalogModel::accountsChanged, this, &RepositoryCatalogViewModel::rebuildAccountGroups);
    connect(&catalog, &CatalogModel::linksChecked, this, &RepositoryCatalogViewModel::matchRemoteRows);
    // Whether the shown repository reads or writes and whether a clone runs decide the open command.
    connect(&catalog, &CatalogModel::canOpenChanged, this, &RepositoryCatalogViewModel::invalidate);
    // New local rows need the same work as a loaded group: hosted rows may now match other rows,
    // and the filter and the total are out of date.
    connect(local_, &LocalRepositoriesViewModel::rowsChanged, this, &RepositoryCatalogViewModel::handleGroupLoaded);

    // The other side is cleared before the commands are asked again, so that they judge the final
    // selection. An open removal question is closed because it was asked under the earlier
    // selection.
    connect(state_, &CatalogState::selectedLocalChanged, this, [this] {
        selectLocal(state_->selectedLocal());
        local_->removal()->close();
        invalidate();
    });
    connect(state_, &CatalogState::selectedRemoteChanged, this, [this] {
        local_->removal()->close();
        invalidate();
    });
    for (auto signal :
        { &CatalogState::isBusyChanged, &CatalogState::isCloningChanged, &CatalogState::isChoosingFolderChanged })
        connect(state_, signal, this, &RepositoryCatalogViewModel::invalidate);

    // The back command's guard reads the section, so it is told at once; entering the page then
    // reads the catalog afresh.
    connect(&navigator, &Navigator::sectionChanged, this, [this] {
        backCommand()->notifyCanExecuteChanged();
        if (navigator_.section() == WorkspaceSection::Repositories)
            startReading();
    });
    // Choosing the page while it is already shown changes no section, so this separate signal is
    // what makes that a refresh.
    connect(&navigator, &Navigator::reselected, this, [this](WorkspaceSection section) {
        if (section == WorkspaceSection::Repositories)
            startReading();
    });

    // Calling the getters here also creates the commands. The destructor must remove the same
    // seven, so a command added to this list has to be added there too.
    session.requery().add({ openSelectedRepositoryCommand(), refreshCatalogCommand(), backCommand(),
        local_->requestRemoveRepositoryCommand(), local_->removal()->confirmCommand(), local_->addRepositoryCommand(),
        local_->initialization()->confirmCommand() });
}

RepositoryCatalogViewModel::~RepositoryCatalogViewModel()
{
    // Without a session there is no re-query to leave. Otherwise the commands must be taken out
    // now, because they are deleted with this object's children right after this body and the
    // re-query would be left with dead pointers.
    if (!session_)
        return;
    Application::Requery& requery = session_->requery();
    for (Application::RequeryTarget* command :
        std::initializer_list<Application::RequeryTarget*> { openSelectedRepositoryCommand_, refreshCatalogCommand_,
            backCommand_, local_->requestRemoveRepositoryCommand(), local_->removal()->confirmCommand(),
            local_->addRepositoryCommand(), local_->initialization()->confirmCommand() })
        requery.remove(command);
}

void RepositoryCatalogViewModel::setAccountGroups(const QList<QObject*>& groups)
{
    // Lists are compared by pointer, so a rebuild that kept the same groups in the same order
    // raises nothing; changes inside a group are reported by handleGroupLoaded.
    if (accountGroups_ == groups)
        return;
    accountGroups_ = groups;
    emit accountGroupsChanged();
    emit hasAccountsChanged();
    emit allCountTextChanged();
}

// Adds the local rows to the rows of each group, whatever the filter shows. Three local rows and
// groups of five and two give "10"; a hosted repository with a listed clone counts once on each
// side.
QString RepositoryCatalogViewModel::allCountText() const
{
    qsizetype count = local_->localRows()->count();
    for (const AccountGroup* group : groups())
        count += group->rows().size();
    return QString::number(count);
}

// The groups are stored as plain QObject pointers and cast back here, skipping anything that is
// not an account group.
QList<AccountGroup*> RepositoryCatalogViewModel::groups() const
{
    QList<AccountGroup*> groups;
    for (QObject* object : accountGroups_)
        if (auto* group = qobject_cast<AccountGroup*>(object))
            groups.append(group);
    return groups;
}

Application::Repository* RepositoryCatalogViewModel::repository() const
{
    return session_ ? session_->currentObject() : nullptr;
}

bool RepositoryCatalogViewModel::hasRepository() const
{
    const Application::Repository* current = repository();
    return current && current->hasRepository();
}

void RepositoryCatalogViewModel::followRepository()
{
    // The old connection goes first, or the previous repository would go on raising
    // hasRepositoryChanged for this page. On the first call there is nothing to disconnect, which
    // Qt accepts.
    disconnect(repositoryFollowed_);
    if (Application::Repository* current = repository())
        repositoryFollowed_ = connect(current, &Application::Repository::hasRepositoryChanged, this,
            &RepositoryCatalogViewModel::hasRepositoryChanged);
}

void RepositoryCatalogViewModel::setHostSource(HostSource source)
{
    hostSource_ = std::move(source);
}

void RepositoryCatalogViewModel::invalidate()
{
    // Signals may still arrive when the session is gone; then there is nothing left to ask.
    if (session_)
        session_->requery().invalidate();
}

void RepositoryCatalogViewModel::startReading()
{
    // The task is dropped: the read runs on by itself, and a newer read replaces it.
    QCoro::Task<> reading = readUnawaited(QPointer<CatalogModel>(&catalog_));
}

// Both inputs are set before apply, so the filter runs over a matching pair of local rows and
// groups.
void RepositoryCatalogViewModel::feedFilter()
{
    filter_->setAllLocalRows(local_->localRows()->rows());
    filter_->setAllGroups(accountGroups_);
    filter_->apply();
}

// Brings the account groups in line with the catalog's accounts, in the catalog's order, then
// repairs the filter and selection that may still point at an account no longer there.
void RepositoryCatalogViewModel::rebuildAccountGroups()
{
    // Groups are looked up by their hosted model, so an account that stays keeps its group object,
    // and with it the rows and selection that views hold on to.
    QHash<const Application::HostedRepositories*, AccountGroup*> kept;
    for (AccountGroup* group : groups())
        kept.insert(group->hosted(), group);
    QList<QObject*> rebuilt;
    for (Application::HostedRepositories* hosted : catalog_.accounts()) {
        AccountGroup* group = kept.value(hosted);
        if (group == nullptr) {
            // Signals are connected only when a group is made. Connecting a kept group again would
            // run each handler once more for every rebuild.
            group = new AccountGroup(*hosted, clock_, this);
            connect(group, &AccountGroup::rowsChanged, this, &RepositoryCatalogViewModel::handleGroupLoaded);
            connect(group, &AccountGroup::selectedRowChanged, this,
                [this, group] { selectRemote(group, group->selectedRow()); });
        }
        rebuilt.append(group);
    }
    setAccountGroups(rebuilt);
    // A filter narrowed to a group that is gone would have nothing to show, so it returns to the
    // whole list.
    if (filter_->filterGroup() && !accountGroups_.contains(filter_->filterGroup()))
        filter_->show(CatalogScope::All, nullptr);
    // The selected row is judged by account id, not by group pointer, so it survives when its
    // account is now served by a newly made group.
    if (const auto* selected = qobject_cast<RemoteRepositoryRow*>(state_->selectedRemote())) {
        bool signedIn = false;
        for (const AccountGroup* group : groups())
            signedIn = signedIn || group->account().id == selected->account().id;
        if (!signedIn)
            state_->setSelectedRemote(nullptr);
    }
    feedFilter();
}

// Matching comes first, so the rows reach the filter with their local links already set.
void RepositoryCatalogViewModel::handleGroupLoaded()
{
    matchRemoteRows();
    feedFilter();
    emit allCountTextChanged();
}

// Links each hosted row to the local row whose repository has the same clone address as the
// matcher sees it, or to none. The lookup is built once per pass and must not be kept, since the
// local list can change before the next.
void RepositoryCatalogViewModel::matchRemoteRows()
{
    const Domain::RemoteRepositoryMatcher<Application::LocalRepository*> clones = catalog_.local().clones();
    for (AccountGroup* group : groups())
        for (RemoteRepositoryRow* row : group->rows()) {
            const std::optional<Application::LocalRepository*> found = clones.find(row->remote().cloneUrl);
            row->setLocal(found ? local_->rowOf(*found) : nullptr);
        }
    // The links decide whether a selected hosted row can be opened, so the commands are asked
    // again after all rows are matched.
    invalidate();
}

// Clears the hosted side when a local row is selected. A null row is ignored: clearing the local
// selection is part of selecting a hosted row and must not undo that.
void RepositoryCatalogViewModel::selectLocal(LocalRepositoryRow* row)
{
    if (syncing_ || row == nullptr)
        return;
    // Each setSelectedRow(nullptr) below can come back through selectRemote, which returns while
    // this flag is set. The remote selection is then cleared once, after the loop.
    syncing_ = true;
    for (AccountGroup* group : groups())
        if (group->selectedRow())
            group->setSelectedRow(nullptr);
    syncing_ = false;
    state_->setSelectedRemote(nullptr);
}

void RepositoryCatalogViewModel::selectRemote(AccountGroup* group, RemoteRepositoryRow* row)
{
    if (syncing_)
        return;
    // A group that loses its selection may clear the shared one only if that belongs to its own
    // account. If group A reloads and drops its row while a row of account B is selected, B's
    // selection stays.
    if (row == nullptr) {
        const auto* selected = qobject_cast<RemoteRepositoryRow*>(state_->selectedRemote());
        if (selected && selected->account().id == group->account().id)
            state_->setSelectedRemote(nullptr);
        return;
    }
    // Clearing the local selection and the other groups raises signals that lead back into
    // selectLocal and this method. The flag holds them off until the new row is the only one left
    // to set.
    syncing_ = true;
    state_->setSelectedLocal(nullptr);
    for (AccountGroup* other : groups())
        if (other != group)
            other->setSelectedRow(nullptr);
    syncing_ = false;
    state_->setSelectedRemote(row);
}

// A selected local row comes first, otherwise the clone linked to the selected hosted row. A
// hosted row without a clone leaves the row null, so the command is off.
bool RepositoryCatalogViewModel::canOpenSelected() const
{
    const LocalRepositoryRow* row = state_->selectedLocal();
    if (const auto* remote = qobject_cast<RemoteRepositoryRow*>(state_->selectedRemote()); row == nullptr && remote)
        row = remote->local();
    return catalog_.canOpen() && row != nullptr && row->isValid();
}

QCoro::Task<> RepositoryCatalogViewModel::openSelectedRepositoryAsync()
{
    // The same choice of row as in canOpenSelected; the two must change together, or the command
    // would be enabled for one row and open another.
    LocalRepositoryRow* row = state_->selectedLocal();
    if (const auto* remote = qobject_cast<RemoteRepositoryRow*>(state_->selectedRemote()); row == nullptr && remote)
        row = remote->local();
    if (row == nullptr)
        co_return;
    QCoro::Task<> opening = openEntryAsync(row);
    co_await std::move(opening);
}

QCoro::Task<> RepositoryCatalogViewModel::openEntryAsync(LocalRepositoryRow* row)
{
    if (row == nullptr)
        co_return;
    // This object may be destroyed while the opening is awaited, so members are touched afterwards
    // only if self is still set. The row is not used after the wait either, as it may be gone by
    // then.
    const QPointer<RepositoryCatalogViewModel> self(this);
    QCoro::Task<bool> opening = catalog_.openAsync(row->source());
    const bool opened = co_await std::move(opening);
    // A failed opening brings the user back to the repository list; after a successful one the
    // section is left alone here.
    if (self && !opened)
        navigator_.setSection(WorkspaceSection::Repositories);
}

void RepositoryCatalogViewModel::followAccounts()
{
    // Going through the command respects its guard, so no second read starts while the catalog is
    // busy. On another section nothing is read, since entering the page does that.
    if (navigator_.section() == WorkspaceSection::Repositories && refreshCatalogCommand()->canExecute())
        refreshCatalogCommand()->execute();
}

void RepositoryCatalogViewModel::requestSettings()
{
    if (IShellHost* shown = host()) {
        // Not awaited: the settings window closes in its own time.
        QCoro::Task<> showing = shown->showSettingsAsync();
    }
}

void RepositoryCatalogViewModel::reveal(LocalRepositoryRow* row)
{
    IShellHost* shown = host();
    if (row == nullptr || shown == nullptr)
        return;
    // The host returns false when it could not show the folder, and only then is the message set.
    if (!shown->reveal(row->path()))
        catalog_.setMessage(QStringLiteral("This folder is no longer available."));
}

void RepositoryCatalogViewModel::openWeb(RemoteRepositoryRow* row)
{
    if (row == nullptr)
        return;
    // The address is worked out from the repository together with its account. When none results,
    // the user gets a message and no browser is opened.
    const std::optional<QUrl> address = row->remote().safeWebAddress(row->account());
    if (!address) {
        catalog_.setMessage(QStringLiteral("This repository address cannot be opened safely."));
        return;
    }
    if (IShellHost* shown = host())
        shown->openBrowser(address->toString());
}

// Activating a hosted row opens its local clone when one is linked and otherwise starts the clone
// dialogue for it.
QCoro::Task<> RepositoryCatalogViewModel::activateRemoteAsync(RemoteRepositoryRow* row)
{
    if (row == nullptr)
        co_return;
    if (LocalRepositoryRow* local = row->local()) {
        QCoro::Task<> opening = openEntryAsync(local);
        co_await std::move(opening);
        co_return;
    }
    clone_->begin(row);
}

// Made on first use and kept, like the other commands below, so each caller gets the same object;
// its parent is this view model, which deletes it.
AsyncCommand* RepositoryCatalogViewModel::openSelectedRepositoryCommand()
{
    if (!openSelectedRepositoryCommand_)
        openSelectedRepositoryCommand_ = new AsyncCommand([this] { return openSelectedRepositoryAsync(); },
            [this] { return canOpenSelected(); }, AsyncCommand::Overlap::Refused, this);
    return openSelectedRepositoryCommand_;
}

AsyncCommand* RepositoryCatalogViewModel::refreshCatalogCommand()
{
    // The guard holds back this command only: startReading calls the catalog directly and so reads
    // even when the catalog is busy.
    if (!refreshCatalogCommand_)
        refreshCatalogCommand_ = new AsyncCommand([this] { return catalog_.readAsync(); },
            [this] { return !catalog_.isBusy(); }, AsyncCommand::Overlap::Refused, this);
    return refreshCatalogCommand_;
}

RelayCommand* RepositoryCatalogViewModel::backCommand()
{
    if (!backCommand_)
        backCommand_ = new RelayCommand([this] { navigator_.showOpenRepository(); },
            [this] {
                return session_ && session_->current().snapshot()
                    && navigator_.section() == WorkspaceSection::Repositories;
            },
            this);
    return backCommand_;
}

RelayCommand* RepositoryCatalogViewModel::requestSettingsCommand()
{
    if (!requestSettingsCommand_)
        requestSettingsCommand_ = new RelayCommand([this] { requestSettings(); }, std::function<bool()>(), this);
    return requestSettingsCommand_;
}

RelayCommand* RepositoryCatalogViewModel::revealCommand()
{
    if (!revealCommand_)
        revealCommand_
            = new RelayCommand([this](const QVariant& row) { reveal(localRowOf(row)); }, RelayCommand::Guard(), this);
    return revealCommand_;
}

// A parameter that is not a hosted row arrives in openWeb as null and does nothing.
RelayCommand* RepositoryCatalogViewModel::openWebCommand()
{
    if (!openWebCommand_)
        openWebCommand_
            = new RelayCommand([this](const QVariant& row) { openWeb(remoteRowOf(row)); }, RelayCommand::Guard(), this);
    return openWebCommand_;
}

RelayCommand* RepositoryCatalogViewModel::beginCloneCommand()
{
    if (!beginCloneCommand_)
        beginCloneCommand_ = new RelayCommand(
            [this](const QVariant& row) {
                // A null row is stopped here, before it reaches the clone view model.
                if (RemoteRepositoryRow* source = remoteRowOf(row))
                    clone_->begin(source);
            },
            RelayCommand::Guard(), this);
    return beginCloneCommand_;
}

// Overlap is refused, so a second activation while one is still opening a clone does not start
// another.
AsyncCommand* RepositoryCatalogViewModel::activateRemoteCommand()
{
    if (!activateRemoteCommand_)
        activateRemoteCommand_
            = new AsyncCommand([this](const QVariant& row) { return activateRemoteAsync(remoteRowOf(row)); },
                AsyncCommand::Guard(), AsyncCommand::Overlap::Refused, this);
    return activateRemoteCommand_;
}

// Opens the row it is given, whatever is selected, whereas openSelectedRepositoryCommand works
// from the selection and has a guard.
AsyncCommand* RepositoryCatalogViewModel::openEntryCommand()
{
    if (!openEntryCommand_)
        openEntryCommand_ = new AsyncCommand([this](const QVariant& row) { return openEntryAsync(localRowOf(row)); },
            AsyncCommand::Guard(), AsyncCommand::Overlap::Refused, this);
    return openEntryCommand_;
}

} // namespace Orvo::ViewModels

/*
 * Turns the dialog's input into writes on the repository's remotes, and their results back into
 * form state and a message. Setters store a value and announce what depends on it, including the
 * command guard that reads it. The commands run coroutines that await a write through
 * reportAsync(), and an add or edit form is emptied or closed only after success. The list rows
 * follow the repository's snapshots, not the writes themselves. The repository is held weakly, so
 * later use of it starts with a null test.
 */
#include "ViewModels/Sync/RemoteSettingsViewModel.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/RemoteSettingsModel.h"
#include "ViewModels/Sync/RemoteRow.h"

#include <QVariantMap>

namespace Orvo::ViewModels {

RemoteSettingsViewModel::RemoteSettingsViewModel(Application::Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , remoteRows_(new ValueRowsOf<RemoteRow>([](const RemoteRow& row) { return row.name(); }, this))
{
    connect(&repository, &Application::Repository::snapshotApplied, this, &RemoteSettingsViewModel::followRemotes);
    // Fills the rows at once, since the connection only reports snapshots applied from now on.
    followRemotes();
    // The getters create these four commands here. Their guards read the repository's state; the
    // other four commands are given no such guard.
    repository.requery().add({ openCommand(), addCommand(), saveCommand(), confirmRemoveCommand() });
}

// The commands are children of this object and are deleted in QObject's destructor, after this
// body, so they leave the repository's requery while they still exist.
RemoteSettingsViewModel::~RemoteSettingsViewModel()
{
    if (!repository_)
        return;
    for (Command* command :
        std::initializer_list<Command*> { openCommand_, addCommand_, saveCommand_, confirmRemoveCommand_ })
        repository_->requery().remove(command);
}

// Null once the repository is destroyed. An await can outlast the repository, so addAsync() tests
// this again before its fetch.
Application::RemoteSettingsModel* RemoteSettingsViewModel::model() const
{
    return repository_ ? &repository_->remoteSettings() : nullptr;
}

bool RemoteSettingsViewModel::canWrite() const
{
    return repository_ && repository_->canWrite();
}

QList<Domain::RepositoryRemote> RemoteSettingsViewModel::remotes() const
{
    return model() ? model()->remotes() : QList<Domain::RepositoryRemote>();
}

// The snapshot's addresses were read without their credentials.
void RemoteSettingsViewModel::followRemotes()
{
    QList<RemoteRow> rows;
    for (const Domain::RepositoryRemote& remote : remotes())
        rows.append(RemoteRow { .remote = remote });
    remoteRows_->setRows(rows);
}

// The value is stored before the signals because listeners read it back. addError() and the add
// command's guard are computed from it, so both are announced too.
void RemoteSettingsViewModel::setNewName(const QString& name)
{
    if (newName_ == name)
        return;
    newName_ = name;
    emit newNameChanged();
    emit addErrorChanged();
    addCommand()->notifyCanExecuteChanged();
}

void RemoteSettingsViewModel::setNewUrl(const QString& url)
{
    if (newUrl_ == url)
        return;
    newUrl_ = url;
    emit newUrlChanged();
    emit addErrorChanged();
    addCommand()->notifyCanExecuteChanged();
}

void RemoteSettingsViewModel::setFetchAfterAdding(bool fetch)
{
    if (fetchAfterAdding_ == fetch)
        return;
    fetchAfterAdding_ = fetch;
    emit fetchAfterAddingChanged();
}

QString RemoteSettingsViewModel::addError() const
{
    // One filled field is enough to ask the model: the name "origin" with an empty address is
    // already checked, although the add command needs both.
    if ((newName_.isEmpty() && newUrl_.isEmpty()) || !model())
        return QStringLiteral("");
    return model()->addError(newName_, newUrl_);
}

void RemoteSettingsViewModel::setEditName(const QString& name)
{
    if (editName_ == name)
        return;
    editName_ = name;
    emit editNameChanged();
    emit editErrorChanged();
    saveCommand()->notifyCanExecuteChanged();
}

void RemoteSettingsViewModel::setEditUrl(const QString& url)
{
    if (editUrl_ == url)
        return;
    editUrl_ = url;
    emit editUrlChanged();
    emit editErrorChanged();
    saveCommand()->notifyCanExecuteChanged();
}

// Compares with the address the form opened with: opened with A, typing B gives B, and typing A
// again gives nullopt, meaning no change.
std::optional<QString> RemoteSettingsViewModel::changedUrl() const
{
    if (editUrl_ == startingUrl_)
        return std::nullopt;
    return editUrl_;
}

QString RemoteSettingsViewModel::editError() const
{
    if (!editing_ || !model())
        return QStringLiteral("");
    return model()->editError(*editing_, editName_, changedUrl());
}

QString RemoteSettingsViewModel::removal() const
{
    if (!removing_ || !model())
        return QStringLiteral("");
    return model()->removal(*removing_);
}

void RemoteSettingsViewModel::setIsOpen(bool open)
{
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    emit isOpenChanged();
}

void RemoteSettingsViewModel::setMessage(const QString& message)
{
    if (message_ == message)
        return;
    message_ = message;
    emit messageChanged();
}

void RemoteSettingsViewModel::setEditing(std::optional<QString> name)
{
    if (editing_ == name)
        return;
    editing_ = std::move(name);
    emit editingChanged();
    emit modeChanged();
    emit editErrorChanged();
    saveCommand()->notifyCanExecuteChanged();
}

// The removal text has no signal of its own; its property is notified by removingChanged.
void RemoteSettingsViewModel::setRemoving(std::optional<QString> name)
{
    if (removing_ == name)
        return;
    removing_ = std::move(name);
    emit removingChanged();
    emit modeChanged();
    confirmRemoveCommand()->notifyCanExecuteChanged();
}

// Goes back to the add form and drops the last message. Typed texts stay; openCommand() clears the
// add fields itself.
void RemoteSettingsViewModel::cancel()
{
    setEditing(std::nullopt);
    setRemoving(std::nullopt);
    setMessage(QStringLiteral(""));
}

// A failed result leaves its message, with null turned into empty text. Success clears the
// message, and so does a write that gives no result, though that one returns false.
QCoro::Task<bool> RemoteSettingsViewModel::reportAsync(QCoro::Task<std::optional<Domain::GitWriteResult>> write)
{
    const std::optional<Domain::GitWriteResult> result = co_await std::move(write);
    const bool succeeded = result && result->outcome == Domain::GitWriteOutcome::Succeeded;
    setMessage(
        result && !succeeded ? (result->message.isNull() ? QStringLiteral("") : result->message) : QStringLiteral(""));
    co_return succeeded;
}

QCoro::Task<> RemoteSettingsViewModel::addAsync()
{
    QPointer<RemoteSettingsViewModel> self = this;
    // Copied for the fetch, because newName_ is emptied before the fetch starts.
    const QString name = newName_;
    if (!model())
        co_return;
    const bool added = co_await reportAsync(model()->addAsync(newName_, newUrl_));
    if (!self || !added)
        co_return;
    // Reached only after success, so a failed add keeps the typed values for another try.
    setNewUrl(QStringLiteral(""));
    setNewName(QStringLiteral(""));
    // The fetch reports for itself: when it fails, its message shows although the remote was added
    // and the form is already empty.
    if (fetchAfterAdding_ && model())
        co_await reportAsync(model()->fetchAsync(name));
}

QCoro::Task<> RemoteSettingsViewModel::beginEditAsync(Domain::RepositoryRemote remote)
{
    QPointer<RemoteSettingsViewModel> self = this;
    cancel();
    if (!model())
        co_return;
    const QString url = co_await model()->readUrlAsync(remote);
    // The view model can be destroyed while the address is read; this ends the coroutine before it
    // touches a member.
    if (!self)
        co_return;
    // The starting address comes before the field, so changedUrl() sees no change in a freshly
    // filled form. Editing is set last, so the form appears with its fields filled.
    startingUrl_ = url;
    setEditName(remote.name);
    setEditUrl(url);
    setEditing(remote.name);
}

QCoro::Task<> RemoteSettingsViewModel::saveAsync()
{
    QPointer<RemoteSettingsViewModel> self = this;
    if (!editing_ || !model())
        co_return;
    // editing_ is the old name and editName_ the wanted one: renaming "origin" to "backup" with
    // the address untouched passes "origin", "backup" and nullopt. A failure leaves the edit open.
    const bool saved = co_await reportAsync(model()->editAsync(*editing_, editName_, changedUrl()));
    if (self && saved)
        setEditing(std::nullopt);
}

QCoro::Task<> RemoteSettingsViewModel::removeAsync()
{
    QPointer<RemoteSettingsViewModel> self = this;
    if (!removing_ || !model())
        co_return;
    const bool removed = co_await reportAsync(model()->removeAsync(*removing_));
    if (self && removed)
        setRemoving(std::nullopt);
}

void RemoteSettingsViewModel::beginRemove(const Domain::RepositoryRemote& remote)
{
    cancel();
    setRemoving(remote.name);
}

// Like the other command getters, creates its command on the first call and returns the same
// object afterwards, as the CONSTANT properties require.
RelayCommand* RemoteSettingsViewModel::openCommand()
{
    if (!openCommand_)
        openCommand_ = new RelayCommand(
            [this] {
                cancel();
                setNewUrl(QStringLiteral(""));
                setNewName(QStringLiteral(""));
                setIsOpen(true);
            },
            [this] { return repository_ && repository_->snapshot(); }, this);
    return openCommand_;
}

// Only hides the dialog; the next open resets the mode, the message and the add fields.
RelayCommand* RemoteSettingsViewModel::closeCommand()
{
    if (!closeCommand_)
        closeCommand_ = new RelayCommand([this] { setIsOpen(false); }, {}, this);
    return closeCommand_;
}

RelayCommand* RemoteSettingsViewModel::cancelCommand()
{
    if (!cancelCommand_)
        cancelCommand_ = new RelayCommand([this] { cancel(); }, {}, this);
    return cancelCommand_;
}

AsyncCommand* RemoteSettingsViewModel::addCommand()
{
    if (!addCommand_)
        addCommand_ = new AsyncCommand([this]() -> QCoro::Task<> { return addAsync(); },
            [this] { return canWrite() && !newName_.isEmpty() && !newUrl_.isEmpty() && addError().isEmpty(); },
            AsyncCommand::Overlap::Refused, this);
    return addCommand_;
}

namespace {

// The remote a command's parameter names: a remote record, a row of the list, or the name of one of the
// repository's remotes.
std::optional<Domain::RepositoryRemote> remoteOf(
    const QVariant& parameter, const QList<Domain::RepositoryRemote>& remotes)
{
    // A row or a record is taken as it is; only names are looked up among the current remotes.
    if (parameter.metaType() == QMetaType::fromType<RemoteRow>())
        return parameter.value<RemoteRow>().remote;
    // Strings and maps stay out of this branch even where a conversion to a record is registered,
    // so that they reach the lookup by name.
    if (parameter.canConvert<Domain::RepositoryRemote>() && parameter.metaType().id() != QMetaType::QString
        && parameter.metaType().id() != QMetaType::QVariantMap)
        return parameter.value<Domain::RepositoryRemote>();
    // A map counts by its "name" entry, so { name: "origin" } finds the remote called origin.
    const QString name = parameter.metaType().id() == QMetaType::QVariantMap
        ? parameter.toMap().value(QStringLiteral("name")).toString()
        : parameter.toString();
    for (const Domain::RepositoryRemote& remote : remotes)
        if (remote.name == name)
            return remote;
    return std::nullopt;
}

} // namespace

AsyncCommand* RemoteSettingsViewModel::beginEditCommand()
{
    if (!beginEditCommand_)
        beginEditCommand_ = new AsyncCommand(
            [this](const QVariant& parameter) -> QCoro::Task<> {
                const std::optional<Domain::RepositoryRemote> remote = remoteOf(parameter, remotes());
                // The command's action has to return a task, so a parameter that matches no remote
                // gets one that finishes at once.
                if (!remote)
                    return []() -> QCoro::Task<> { co_return; }();
                // Passed by value: the coroutine keeps its own copy after this lambda's local is
                // gone.
                return beginEditAsync(*remote);
            },
            AsyncCommand::Guard(), AsyncCommand::Overlap::Refused, this);
    return beginEditCommand_;
}

AsyncCommand* RemoteSettingsViewModel::saveCommand()
{
    if (!saveCommand_)
        saveCommand_ = new AsyncCommand([this]() -> QCoro::Task<> { return saveAsync(); },
            [this] {
                // Asks about the same three values that saveAsync() passes on, so a change to the
                // name, the address or the edited remote notifies this command.
                return canWrite() && editing_ && model() && model()->canEdit(*editing_, editName_, changedUrl());
            },
            AsyncCommand::Overlap::Refused, this);
    return saveCommand_;
}

RelayCommand* RemoteSettingsViewModel::beginRemoveCommand()
{
    if (!beginRemoveCommand_)
        beginRemoveCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::RepositoryRemote> remote = remoteOf(parameter, remotes()))
                    beginRemove(*remote);
            },
            RelayCommand::Guard(), this);
    return beginRemoveCommand_;
}

AsyncCommand* RemoteSettingsViewModel::confirmRemoveCommand()
{
    if (!confirmRemoveCommand_)
        confirmRemoveCommand_ = new AsyncCommand([this]() -> QCoro::Task<> { return removeAsync(); },
            [this] { return canWrite() && removing_.has_value(); }, AsyncCommand::Overlap::Refused, this);
    return confirmRemoveCommand_;
}

} // namespace Orvo::ViewModels

/*
 * Holds the state behind the remotes dialog and offers it to QML as bindable properties and
 * commands. Two optional names decide the mode: with neither set the dialog adds, with editing_
 * set it edits, and with removing_ set it asks about a removal. Private setters keep that state
 * and its signals in step. The private coroutines do the writing and share one message for their
 * failures.
 */
#pragma once

#include "Domain/Status/RepositoryRemote.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Sync/RemoteRow.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::Application {
class RemoteSettingsModel;
class Repository;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The remotes dialog: the repository's remotes, the add form (with a fetch of the new remote), editing a remote's
// name and address, and removing one after a question that says what the removal does. Failures of its writes
// stay in the dialog as its message. UI thread only.
class RemoteSettingsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The remotes dialog is offered by the workspace.")
    // The repository's remotes: each row a RemoteRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* remotes READ remoteRows CONSTANT FINAL)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged FINAL)
    Q_PROPERTY(QString newName READ newName WRITE setNewName NOTIFY newNameChanged FINAL)
    Q_PROPERTY(QString newUrl READ newUrl WRITE setNewUrl NOTIFY newUrlChanged FINAL)
    Q_PROPERTY(
        bool fetchAfterAdding READ fetchAfterAdding WRITE setFetchAfterAdding NOTIFY fetchAfterAddingChanged FINAL)
    Q_PROPERTY(QString addError READ addError NOTIFY addErrorChanged FINAL)
    Q_PROPERTY(QString editing READ editingName NOTIFY editingChanged FINAL)
    Q_PROPERTY(QString editName READ editName WRITE setEditName NOTIFY editNameChanged FINAL)
    Q_PROPERTY(QString editUrl READ editUrl WRITE setEditUrl NOTIFY editUrlChanged FINAL)
    Q_PROPERTY(QString editError READ editError NOTIFY editErrorChanged FINAL)
    Q_PROPERTY(QString removing READ removingName NOTIFY removingChanged FINAL)
    Q_PROPERTY(QString removal READ removal NOTIFY removingChanged FINAL)
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY modeChanged FINAL)
    Q_PROPERTY(bool isRemoving READ isRemoving NOTIFY modeChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openCommand READ openCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* closeCommand READ closeCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* addCommand READ addCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* beginEditCommand READ beginEditCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* saveCommand READ saveCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* beginRemoveCommand READ beginRemoveCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* confirmRemoveCommand READ confirmRemoveCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit RemoteSettingsViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~RemoteSettingsViewModel() override;

    // Asks the repository on each call and is empty once the repository is gone; QML binds to
    // remoteRows() instead.
    QList<Domain::RepositoryRemote> remotes() const;
    ValueRows* remoteRows() const noexcept { return remoteRows_; }
    bool isOpen() const noexcept { return isOpen_; }
    const QString& message() const noexcept { return message_; }
    const QString& newName() const noexcept { return newName_; }
    void setNewName(const QString& name);
    const QString& newUrl() const noexcept { return newUrl_; }
    void setNewUrl(const QString& url);
    bool fetchAfterAdding() const noexcept { return fetchAfterAdding_; }
    void setFetchAfterAdding(bool fetch);
    // Empty while the add form is untouched.
    QString addError() const;
    const std::optional<QString>& editing() const noexcept { return editing_; }
    // Flattens the optional for QML, where no edit reads as empty text.
    QString editingName() const { return editing_.value_or(QString()); }
    const QString& editName() const noexcept { return editName_; }
    void setEditName(const QString& name);
    const QString& editUrl() const noexcept { return editUrl_; }
    void setEditUrl(const QString& url);
    // Empty while no remote is being edited; otherwise the model judges the typed name and the
    // changed address.
    QString editError() const;
    const std::optional<QString>& removing() const noexcept { return removing_; }
    QString removingName() const { return removing_.value_or(QString()); }
    QString removal() const;
    // Adding is the absence of the other two modes, so it needs no field of its own.
    bool isAdding() const noexcept { return !editing_ && !removing_; }
    bool isEditing() const noexcept { return editing_.has_value(); }
    bool isRemoving() const noexcept { return removing_.has_value(); }

    // Begins editing the remote, once its address without credentials was read.
    QCoro::Task<> beginEditAsync(Domain::RepositoryRemote remote);
    // Ends an edit in progress and opens the question for this remote; nothing is written until
    // confirmRemoveCommand() runs.
    void beginRemove(const Domain::RepositoryRemote& remote);

    // The commands are created on first request with this object as parent, so callers must not
    // delete them.
    RelayCommand* openCommand();
    RelayCommand* closeCommand();
    RelayCommand* cancelCommand();
    AsyncCommand* addCommand();
    AsyncCommand* beginEditCommand();
    AsyncCommand* saveCommand();
    RelayCommand* beginRemoveCommand();
    AsyncCommand* confirmRemoveCommand();

signals:
    void isOpenChanged();
    void messageChanged();
    void newNameChanged();
    void newUrlChanged();
    void fetchAfterAddingChanged();
    // Sent when either add field changes, as the error is computed from both.
    void addErrorChanged();
    void editingChanged();
    void editNameChanged();
    void editUrlChanged();
    void editErrorChanged();
    // Covers the removal text as well as the name.
    void removingChanged();
    // Sent when editing_ or removing_ changes, because all three mode flags derive from them.
    void modeChanged();

private:
    Application::RemoteSettingsModel* model() const;
    bool canWrite() const;
    // The typed address, or nullopt while it equals startingUrl_.
    std::optional<QString> changedUrl() const;
    void setIsOpen(bool open);
    void setMessage(const QString& message);
    void setEditing(std::optional<QString> name);
    void setRemoving(std::optional<QString> name);
    void cancel();
    // Awaits the write, puts the text of a failure in message_, and gives true only for a result
    // that succeeded.
    QCoro::Task<bool> reportAsync(QCoro::Task<std::optional<Domain::GitWriteResult>> write);
    QCoro::Task<> addAsync();
    QCoro::Task<> saveAsync();
    QCoro::Task<> removeAsync();

    // Rebuilds the rows from remotes(), at construction and after each applied snapshot.
    void followRemotes();

    // Turns null when the repository is destroyed, which the destructor tests before it takes its
    // commands out of the requery.
    QPointer<Application::Repository> repository_;
    // Created in the constructor as a child of this object, so it is never null and needs no
    // delete.
    ValueRowsOf<RemoteRow>* remoteRows_;
    bool isOpen_ = false;
    // The failure text of the last reported write; empty after a success or cancel().
    QString message_ = QStringLiteral("");
    QString newName_ = QStringLiteral("");
    QString newUrl_ = QStringLiteral("");
    bool fetchAfterAdding_ = true;
    // The name the remote had when the edit began; editName_ holds the one being typed.
    std::optional<QString> editing_;
    QString editName_ = QStringLiteral("");
    QString editUrl_ = QStringLiteral("");
    // The address the edit form opened with, kept so that an untouched address is not passed on as
    // a change.
    QString startingUrl_ = QStringLiteral("");
    // The remote the removal question is about; set until the removal succeeds or is canceled.
    std::optional<QString> removing_;
    // Null until its getter first runs. The constructor already calls the getters of the open,
    // add, save and confirm-remove commands.
    RelayCommand* openCommand_ = nullptr;
    RelayCommand* closeCommand_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
    AsyncCommand* addCommand_ = nullptr;
    AsyncCommand* beginEditCommand_ = nullptr;
    AsyncCommand* saveCommand_ = nullptr;
    RelayCommand* beginRemoveCommand_ = nullptr;
    AsyncCommand* confirmRemoveCommand_ = nullptr;
};

} // namespace Orvo::ViewModels

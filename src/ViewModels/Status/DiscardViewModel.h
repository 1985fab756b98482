#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Presentation/Text/DiscardQuestion.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/Command.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// Discarding the working-tree changes of the files selected in the unstaged list, after a question that names
// them and says what is lost, or turning to a stash instead. UI thread only.
class DiscardViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The discard question is offered by the file status page.")
    // The subject is a DiscardQuestion.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* confirmation READ confirmationBlock CONSTANT FINAL)
    Q_PROPERTY(QString title READ title NOTIFY questionChanged FINAL)
    Q_PROPERTY(QString description READ description NOTIFY questionChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* discardSelectedCommand READ discardSelectedCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* stashInsteadOfDiscardCommand READ stashInsteadOfDiscardCommand CONSTANT FINAL)

public:
    static inline const QString onlySubmodules = QStringLiteral(
        "Nothing to stash: only submodules changed, and a stash does not keep what a submodule has checked out or "
        "changed. Commit or update the submodules instead.");

    // The repository and the selection outlive the view model.
    DiscardViewModel(Application::Repository& repository, StatusSelection& selection, QObject* parent = nullptr);
    ~DiscardViewModel() override;

    Confirmation<Domain::DiscardQuestion>* confirmation() const noexcept { return confirmation_; }
    ConfirmationBase* confirmationBlock() const noexcept { return confirmation_; }
    // The open question's texts; empty while none is open.
    QString title() const;
    QString description() const;
    // Opens the stash dialog; by default there is none and the question only closes.
    void setOpenStash(Command* openStash) { openStash_ = openStash; }

    bool canDiscardSelected() const;
    // Asks about the discardable files of the unstaged selection; nothing when there are none.
    void discardSelected();
    void stashInstead();

    RelayCommand* discardSelectedCommand();
    RelayCommand* stashInsteadOfDiscardCommand();

signals:
    void questionChanged();

private:
    QPointer<Application::Repository> repository_;
    StatusSelection& selection_;
    Confirmation<Domain::DiscardQuestion>* confirmation_;
    QPointer<Command> openStash_;
    RelayCommand* discardSelectedCommand_ = nullptr;
    RelayCommand* stashInsteadOfDiscardCommand_ = nullptr;
};

} // namespace Orvo::ViewModels

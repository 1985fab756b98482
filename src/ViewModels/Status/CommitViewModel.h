#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Naming/GitIdentity.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Status/CoAuthorsViewModel.h"
#include "ViewModels/Status/StatusSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::Application {
class AmendModel;
class StatusModel;
struct WriteOutcome;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The commit composer beside the staged list: the message (with its co-author trailers), the identity and signing
// lines, amend mode, the stage and unstage buttons of the two lists and the commit button. It keeps the message,
// decides when the buttons are enabled and words them; the status model and the amend model do the writing. A
// successful commit empties the message only when it is still exactly what was committed; a successful stage,
// unstage or discard clears the selection. UI thread only.
class CommitViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The commit composer is offered by the file status page.")
    Q_PROPERTY(Orvo::Application::Repository* repository READ repository CONSTANT FINAL)
    Q_PROPERTY(QString commitMessage READ commitMessage WRITE setCommitMessage NOTIFY commitMessageChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::CoAuthorsViewModel* coAuthorPicker READ coAuthorPicker CONSTANT FINAL)
    Q_PROPERTY(QString stageActionText READ stageActionText NOTIFY stageActionTextChanged FINAL)
    Q_PROPERTY(QString unstageActionText READ unstageActionText NOTIFY unstageActionTextChanged FINAL)
    Q_PROPERTY(bool isAmending READ isAmending WRITE setIsAmending NOTIFY isAmendingChanged FINAL)
    Q_PROPERTY(QString authorText READ authorText NOTIFY authorTextChanged FINAL)
    Q_PROPERTY(QString committerText READ committerText NOTIFY committerTextChanged FINAL)
    Q_PROPERTY(QString signingText READ signingText NOTIFY signingTextChanged FINAL)
    // The co-authors the message names, each as "Name <email>".
    Q_PROPERTY(QStringList coAuthorList READ coAuthorTexts NOTIFY coAuthorListChanged FINAL)
    // The same co-authors as rows a view shows (identityRows): each row an IdentityRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* coAuthorRows READ coAuthorRows CONSTANT FINAL)
    Q_PROPERTY(QString messageHint READ messageHint NOTIFY messageHintChanged FINAL)
    Q_PROPERTY(bool canAmend READ canAmend NOTIFY canAmendChanged FINAL)
    Q_PROPERTY(QString amendWarning READ amendWarning NOTIFY amendWarningChanged FINAL)
    Q_PROPERTY(QString commitActionText READ commitActionText NOTIFY commitActionTextChanged FINAL)
    Q_PROPERTY(QString commitTip READ commitTip NOTIFY commitTipChanged FINAL)
    Q_PROPERTY(QString unstageTip READ unstageTip NOTIFY unstageTipChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* stageSelectedCommand READ stageSelectedCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* unstageSelectedCommand READ unstageSelectedCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* commitCommand READ commitCommand CONSTANT FINAL)
    // Takes a co-author's "Name <email>".
    Q_PROPERTY(Orvo::ViewModels::Command* removeCoAuthorCommand READ removeCoAuthorCommand CONSTANT FINAL)

public:
    using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

    // The repository and the selection outlive the view model.
    CommitViewModel(Application::Repository& repository, StatusSelection& selection, QObject* parent = nullptr);
    ~CommitViewModel() override;

    Application::Repository* repository() const noexcept { return repository_; }
    const QString& commitMessage() const noexcept { return commitMessage_; }
    void setCommitMessage(const QString& message);
    CoAuthorsViewModel* coAuthorPicker() const noexcept { return coAuthorPicker_; }
    const QString& stageActionText() const noexcept { return stageActionText_; }
    const QString& unstageActionText() const noexcept { return unstageActionText_; }
    bool isAmending() const;
    // On starts reading the last commit's message (beginAmendAsync); off ends amend mode.
    void setIsAmending(bool amending);

    // The snapshot, with the amended commit's author once amend mode read it; none without a snapshot.
    Snapshot identities() const;
    QString authorText() const;
    QString committerText() const;
    QString signingText() const;
    QList<Domain::GitIdentity> coAuthorList() const;
    QStringList coAuthorTexts() const;
    ValueRows* coAuthorRows() const noexcept { return coAuthorRows_; }
    QString messageHint() const;
    bool canAmend() const;
    QString amendWarning() const;
    QString commitActionText() const;
    QString commitTip() const;
    QString unstageTip() const;
    bool canCommit() const;

    // Turns amend mode on and puts the last commit's message in the editor once read.
    QCoro::Task<> beginAmendAsync();
    QCoro::Task<> commitAsync();

    AsyncCommand* stageSelectedCommand();
    AsyncCommand* unstageSelectedCommand();
    AsyncCommand* commitCommand();
    RelayCommand* removeCoAuthorCommand();

signals:
    void commitMessageChanged();
    void stageActionTextChanged();
    void unstageActionTextChanged();
    void isAmendingChanged();
    void authorTextChanged();
    void committerTextChanged();
    void signingTextChanged();
    void coAuthorListChanged();
    void messageHintChanged();
    void canAmendChanged();
    void amendWarningChanged();
    void commitActionTextChanged();
    void commitTipChanged();
    void unstageTipChanged();

private:
    void setStageActionText(const QString& text);
    void setUnstageActionText(const QString& text);
    void selectionChanged();
    void identitiesChanged();
    void amendingChanged();
    void written();

    QPointer<Application::Repository> repository_;
    Application::StatusModel& status_;
    Application::AmendModel& amend_;
    StatusSelection& selection_;
    QString commitMessage_;
    // What the message names and lacks, kept with it.
    QList<Domain::GitIdentity> coAuthors_;
    QString messageHint_;
    CoAuthorsViewModel* coAuthorPicker_;
    ValueRowsOf<IdentityRow>* coAuthorRows_;
    QString stageActionText_;
    QString unstageActionText_;
    AsyncCommand* stageSelectedCommand_ = nullptr;
    AsyncCommand* unstageSelectedCommand_ = nullptr;
    AsyncCommand* commitCommand_ = nullptr;
    RelayCommand* removeCoAuthorCommand_ = nullptr;
};

} // namespace Orvo::ViewModels

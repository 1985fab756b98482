#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Views/Merge/RebaseOverview.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Rebase/RebaseStepRow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The rebase in progress: its overview, the message of the commit it stopped at as the user edits it, continuing,
// skipping that commit, and aborting after a question. The message is replaced only when the rebase moves to
// another stop or ends. UI thread only; lives as long as the repository's feature set.
class RebaseViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rebase in progress is offered by its page.")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    // The overview's texts as the rebase page, its banner and the sidebar's entry show them.
    Q_PROPERTY(QString direction READ direction NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString remaining READ remaining NOTIFY overviewChanged FINAL)
    // The share of applied steps, 0 to 100.
    Q_PROPERTY(double progress READ progress NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString progressText READ progressText NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString continueHint READ continueHint NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString messageCaption READ messageCaption NOTIFY overviewChanged FINAL)
    Q_PROPERTY(bool hasMarkers READ hasMarkers NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString sidebarCount READ sidebarCount NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString sidebarTip READ sidebarTip NOTIFY overviewChanged FINAL)
    // Applied, current and waiting steps in plan order: each row a RebaseStepRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* steps READ stepRows CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* abort READ abortBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* continueRebaseCommand READ continueRebaseCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* skipCommitCommand READ skipCommitCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestAbortRebaseCommand READ requestAbortRebaseCommand CONSTANT FINAL)

public:
    static const QString& abortText();

    // The repository outlives the view model.
    explicit RebaseViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~RebaseViewModel() override;

    const Domain::RebaseOverview& overview() const noexcept { return overview_; }
    void setOverview(Domain::RebaseOverview overview);
    QString direction() const { return overview_.direction(); }
    QString remaining() const { return overview_.remaining(); }
    double progress() const { return overview_.progress(); }
    QString progressText() const { return overview_.progressText(); }
    QString continueHint() const { return overview_.continueHint(); }
    QString messageCaption() const { return overview_.messageCaption(); }
    bool hasMarkers() const noexcept { return overview_.hasMarkers(); }
    QString sidebarCount() const { return overview_.sidebarCount(); }
    QString sidebarTip() const { return overview_.sidebarTip(); }
    const QList<RebaseStepRow>& steps() const noexcept { return steps_->rows(); }
    ValueRows* stepRows() const noexcept { return steps_; }

    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);
    // The subject is the identity of the rebase stop being aborted.
    Confirmation<QString>* abort() const noexcept { return abort_; }
    ConfirmationBase* abortBlock() const noexcept { return abort_; }

    AsyncCommand* continueRebaseCommand();
    AsyncCommand* skipCommitCommand();
    RelayCommand* requestAbortRebaseCommand();

signals:
    void overviewChanged();
    void messageChanged();

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Domain::RebaseOverview overview_;
    QString message_;
    Confirmation<QString>* abort_;
    ValueRowsOf<RebaseStepRow>* steps_;
    AsyncCommand* continueRebaseCommand_ = nullptr;
    AsyncCommand* skipCommitCommand_ = nullptr;
    RelayCommand* requestAbortRebaseCommand_ = nullptr;
};

} // namespace Orvo::ViewModels

#pragma once

#include "Domain/Views/Merge/RebaseOverview.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Merge/OperationViewModel.h"
#include "ViewModels/Rebase/RebaseStepRow.h"

#include <QString>

namespace Orvo::ViewModels {

// The rebase in progress: its overview, the message of the commit it stopped at as the user edits it, continuing,
// skipping that commit, and aborting after a question. The message is replaced only when the rebase moves to
// another stop or ends. UI thread only; lives as long as the repository's feature set.
// The base is named in full so that the QML type description finds it.
class RebaseViewModel final : public Orvo::ViewModels::OperationViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The rebase in progress is offered by its page.")
    Q_PROPERTY(QString continueHint READ continueHint NOTIFY overviewChanged FINAL)
    Q_PROPERTY(QString messageCaption READ messageCaption NOTIFY overviewChanged FINAL)
    // Applied, current and waiting steps in plan order: each row a RebaseStepRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* steps READ stepRows CONSTANT FINAL)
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
    // The overview's texts as the rebase page, its banner and the sidebar's entry show them.
    QString direction() const override { return overview_.direction(); }
    QString remaining() const override { return overview_.remaining(); }
    // The share of applied steps.
    double progress() const override { return overview_.progress(); }
    QString progressText() const override { return overview_.progressText(); }
    QString continueHint() const { return overview_.continueHint(); }
    QString messageCaption() const { return overview_.messageCaption(); }
    bool hasMarkers() const override { return overview_.hasMarkers(); }
    QString sidebarCount() const override { return overview_.sidebarCount(); }
    QString sidebarTip() const override { return overview_.sidebarTip(); }
    const QList<RebaseStepRow>& steps() const noexcept { return steps_->rows(); }
    ValueRows* stepRows() const noexcept { return steps_; }

    AsyncCommand* continueRebaseCommand();
    AsyncCommand* skipCommitCommand();
    RelayCommand* requestAbortRebaseCommand() const noexcept { return requestAbortCommand(); }

private:
    Command* messageCommand() override { return continueRebaseCommand(); }
    void follow();

    Domain::RebaseOverview overview_;
    ValueRowsOf<RebaseStepRow>* steps_;
    AsyncCommand* continueRebaseCommand_ = nullptr;
    AsyncCommand* skipCommitCommand_ = nullptr;
};

} // namespace Orvo::ViewModels

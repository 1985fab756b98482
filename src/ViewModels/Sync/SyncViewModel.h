#pragma once

#include "Application/Sync/SyncOverview.h"
#include "Domain/Views/Sync/PublishContext.h"
#include "Domain/Writes/MissingRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Sync/SyncBranchRows.h"
#include "ViewModels/Sync/SyncSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace Orvo::Application {
class MissingRepositoryModel;
class RemotesModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The sync panel of one open repository: the remote and upstream pickers over the remotes model's target, the
// panel's overview, and fetch, pull, push, the account choice and creating a missing hosted repository. It reports
// nothing itself: outcomes reach the status bar and the overview through the remotes model. UI thread only.
class SyncViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The sync panel is offered by the workspace.")
    Q_PROPERTY(Orvo::ViewModels::SyncSelection* selection READ selection NOTIFY selectionChanged FINAL)
    // The selection's rows the upstream search shows, one list model for the panel's life.
    Q_PROPERTY(Orvo::ViewModels::SyncBranchRows* upstreamRows READ upstreamRows CONSTANT FINAL)
    Q_PROPERTY(bool isUpstreamPickerOpen READ isUpstreamPickerOpen WRITE setUpstreamPickerOpen NOTIFY
            isUpstreamPickerOpenChanged FINAL)
    Q_PROPERTY(bool isRemotePickerOpen READ isRemotePickerOpen WRITE setRemotePickerOpen NOTIFY
            isRemotePickerOpenChanged FINAL)
    Q_PROPERTY(QString countsText READ countsText NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString fetchedText READ fetchedText NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString pullLabel READ pullLabel NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString pushLabel READ pushLabel NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString pullTip READ pullTip NOTIFY panelChanged FINAL)
    Q_PROPERTY(bool suggestsPull READ suggestsPull NOTIFY panelChanged FINAL)
    Q_PROPERTY(bool hasPushCount READ hasPushCount NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString pushDestination READ pushDestination NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString pushWarning READ pushWarning NOTIFY panelChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY panelChanged FINAL)
    // Why the last fetch or pull, the automatic ones included, brought nothing; empty once one did.
    Q_PROPERTY(QString fetchFailure READ fetchFailure NOTIFY panelChanged FINAL)
    Q_PROPERTY(bool hasFetchFailure READ hasFetchFailure NOTIFY panelChanged FINAL)
    // A synchronisation state was read for the target (the overview has one).
    Q_PROPERTY(bool hasState READ hasState NOTIFY panelChanged FINAL)
    Q_PROPERTY(bool hasFetchedText READ hasFetchedText NOTIFY panelChanged FINAL)
    Q_PROPERTY(bool hasWarning READ hasWarning NOTIFY panelChanged FINAL)
    // What the current snapshot's publish context says the panel shows: the selectors or one of its cards.
    Q_PROPERTY(bool showSyncSelectors READ showSyncSelectors NOTIFY publishContextChanged FINAL)
    Q_PROPERTY(bool hasMultipleRemotes READ hasMultipleRemotes NOTIFY publishContextChanged FINAL)
    Q_PROPERTY(bool showNoRemoteCard READ showNoRemoteCard NOTIFY publishContextChanged FINAL)
    Q_PROPERTY(bool showBranchCard READ showBranchCard NOTIFY publishContextChanged FINAL)
    Q_PROPERTY(QString branchCardText READ branchCardText NOTIFY publishContextChanged FINAL)
    Q_PROPERTY(QString publishTip READ publishTip NOTIFY publishContextChanged FINAL)
    // The account that answers the remote's credential prompts: the choices as their display texts, the one
    // pointed at (-1 for none), whether it differs from the one in force, and the account line.
    Q_PROPERTY(bool hasAccountChoices READ hasAccountChoices NOTIFY accountsChanged FINAL)
    Q_PROPERTY(QStringList accountItems READ accountItems NOTIFY accountsChanged FINAL)
    Q_PROPERTY(int accountIndex READ accountIndex WRITE setAccountIndex NOTIFY accountChoiceChanged FINAL)
    Q_PROPERTY(bool isAccountUnsaved READ isAccountUnsaved NOTIFY accountChoiceChanged FINAL)
    Q_PROPERTY(QString accountMessage READ accountMessage NOTIFY accountsChanged FINAL)
    Q_PROPERTY(bool isSyncBusy READ isSyncBusy NOTIFY isSyncBusyChanged FINAL)
    Q_PROPERTY(bool canChooseSyncTarget READ canChooseSyncTarget NOTIFY canChooseSyncTargetChanged FINAL)
    Q_PROPERTY(bool hasMissingRepository READ hasMissingRepository NOTIFY missingRepositoryChanged FINAL)
    Q_PROPERTY(QString missingRepositoryText READ missingRepositoryText NOTIFY missingRepositoryChanged FINAL)
    Q_PROPERTY(QString missingRepositoryNote READ missingRepositoryNote NOTIFY missingRepositoryChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openUpstreamPickerCommand READ openUpstreamPickerCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* chooseBranchCommand READ chooseBranchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* chooseRemoteCommand READ chooseRemoteCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* chooseFirstBranchCommand READ chooseFirstBranchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* fetchCommand READ fetchCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* pullCommand READ pullCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* pushCommand READ pushCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* saveSyncAccountCommand READ saveSyncAccountCommand CONSTANT FINAL)
    Q_PROPERTY(
        Orvo::ViewModels::Command* createMissingRepositoryCommand READ createMissingRepositoryCommand CONSTANT FINAL)

public:
    // The remotes model and the missing-repository model outlive the view model.
    SyncViewModel(
        Application::RemotesModel& remotes, Application::MissingRepositoryModel& missing, QObject* parent = nullptr);
    ~SyncViewModel() override;

    SyncSelection* selection() const noexcept { return selection_.get(); }
    SyncBranchRows* upstreamRows() const noexcept { return upstreamRows_; }
    bool isUpstreamPickerOpen() const noexcept { return upstreamPickerOpen_; }
    void setUpstreamPickerOpen(bool open);
    bool isRemotePickerOpen() const noexcept { return remotePickerOpen_; }
    void setRemotePickerOpen(bool open);

    // The remotes model's overview.
    const Application::SyncOverview& panel() const;
    QString countsText() const { return panel().counts.text; }
    QString fetchedText() const { return panel().counts.fetchedText; }
    QString pullLabel() const { return panel().counts.pullLabel(); }
    QString pushLabel() const { return panel().counts.pushLabel(); }
    QString pullTip() const { return panel().counts.pullTip(); }
    bool suggestsPull() const { return panel().counts.suggestsPull(); }
    bool hasPushCount() const { return panel().counts.hasPushCount(); }
    QString pushDestination() const { return panel().target.pushDestination; }
    // "Push sends main into origin/dev." when the upstream has another name than the branch.
    QString pushWarning() const { return panel().target.warning; }
    QString message() const { return panel().message; }
    QString fetchFailure() const;
    bool hasFetchFailure() const { return !fetchFailure().isEmpty(); }
    bool hasState() const { return panel().state.has_value(); }
    bool hasFetchedText() const { return !panel().counts.fetchedText.isEmpty(); }
    bool hasWarning() const { return !panel().target.warning.isEmpty(); }

    // The remotes model's publish context of the current snapshot.
    Domain::PublishContext publishContext() const;
    bool showSyncSelectors() const { return publishContext().showSyncSelectors(); }
    bool hasMultipleRemotes() const { return publishContext().hasMultipleRemotes(); }
    bool showNoRemoteCard() const { return publishContext().showNoRemoteCard(); }
    bool showBranchCard() const { return publishContext().showBranchCard(); }
    QString branchCardText() const { return publishContext().branchCardText(); }
    QString publishTip() const { return publishContext().tip(); }

    // The overview's account selection; null when the overview has none.
    Application::SyncAccountSelection* accounts() const { return panel().accounts.get(); }
    bool hasAccountChoices() const;
    QStringList accountItems() const;
    int accountIndex() const;
    // Points the selection at the choice of that index; another index does nothing.
    void setAccountIndex(int index);
    bool isAccountUnsaved() const;
    QString accountMessage() const;
    bool isSyncBusy() const;
    bool canChooseSyncTarget() const;
    const std::optional<Domain::MissingRepository>& missingRepository() const;
    bool hasMissingRepository() const { return missingRepository().has_value(); }
    QString missingRepositoryText() const;
    QString missingRepositoryNote() const;

    // Enter in the upstream search: the first visible branch, when there is one.
    void chooseFirstBranch();
    void chooseBranch(SyncBranchRow* row);
    void chooseRemote(const QString& name);

    RelayCommand* openUpstreamPickerCommand();
    RelayCommand* chooseBranchCommand();
    RelayCommand* chooseRemoteCommand();
    RelayCommand* chooseFirstBranchCommand();
    AsyncCommand* fetchCommand();
    AsyncCommand* pullCommand();
    AsyncCommand* pushCommand();
    AsyncCommand* saveSyncAccountCommand();
    AsyncCommand* createMissingRepositoryCommand();

signals:
    void selectionChanged();
    void isUpstreamPickerOpenChanged();
    void isRemotePickerOpenChanged();
    void panelChanged();
    void isSyncBusyChanged();
    void canChooseSyncTargetChanged();
    void missingRepositoryChanged();
    void publishContextChanged();
    // A new account selection came with a new overview.
    void accountsChanged();
    // The choice pointed at changed.
    void accountChoiceChanged();

private:
    void setSelection(std::unique_ptr<SyncSelection> selection);
    void choose();
    void followAccounts();
    QCoro::Task<> synchronizeAsync(int action, bool allowed);

    QPointer<Application::RemotesModel> remotes_;
    QPointer<Application::MissingRepositoryModel> missing_;
    std::unique_ptr<SyncSelection> selection_;
    QMetaObject::Connection selectionConnection_;
    SyncBranchRows* upstreamRows_;
    QMetaObject::Connection rowsConnection_;
    QMetaObject::Connection accountsConnection_;
    bool upstreamPickerOpen_ = false;
    bool remotePickerOpen_ = false;
    RelayCommand* openUpstreamPickerCommand_ = nullptr;
    RelayCommand* chooseBranchCommand_ = nullptr;
    RelayCommand* chooseRemoteCommand_ = nullptr;
    RelayCommand* chooseFirstBranchCommand_ = nullptr;
    AsyncCommand* fetchCommand_ = nullptr;
    AsyncCommand* pullCommand_ = nullptr;
    AsyncCommand* pushCommand_ = nullptr;
    AsyncCommand* saveSyncAccountCommand_ = nullptr;
    AsyncCommand* createMissingRepositoryCommand_ = nullptr;
};

} // namespace Orvo::ViewModels

#pragma once

#include "Application/Accounts/AccountOperations.h"
#include "Application/Accounts/AccountOutcome.h"
#include "Application/Accounts/AccountsModel.h"
#include "Application/Coordination/Operation.h"
#include "Application/Ports/Threading/IViewDispatcher.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountSettings.h"
#include "Domain/Accounts/DeviceLoginProgress.h"
#include "Domain/Views/Sync/AccountRow.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Application {

// The settings window's accounts page: the GitHub and GitLab cards, the credential store's sentence, the status
// line and the account whose removal awaits confirmation. Sign-in, verification and removal run one at a time: a
// command asked for while one runs does nothing and gives none. Every outcome replaces the cards and the status;
// an outcome without settings (a failure) leaves the cards and the store's sentence built from the settings
// before. UI thread; device sign-in steps arriving on a worker thread come through the dispatcher. When an
// account was added or removed, the accounts model given (if any) announces it.
class AccountSettingsModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Orvo::Domain::AccountRow> gitHubAccounts READ gitHubAccounts NOTIFY gitHubAccountsChanged FINAL)
    Q_PROPERTY(QList<Orvo::Domain::AccountRow> gitLabAccounts READ gitLabAccounts NOTIFY gitLabAccountsChanged FINAL)
    Q_PROPERTY(QString vaultText READ vaultText NOTIFY vaultTextChanged FINAL)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)

public:
    using Outcome = std::optional<AccountOutcome>;
    // Receives each device sign-in step on the UI thread, so the page can show the code and where to enter it.
    using CodeSink = std::function<void(const Domain::DeviceLoginProgress&)>;

    AccountSettingsModel(AccountOperations operations, std::shared_ptr<IViewDispatcher> dispatcher,
        AccountsModel* accounts = nullptr, QObject* parent = nullptr);

    const QList<Domain::AccountRow>& gitHubAccounts() const noexcept { return gitHubAccounts_; }
    const QList<Domain::AccountRow>& gitLabAccounts() const noexcept { return gitLabAccounts_; }
    const QString& vaultText() const noexcept { return vaultText_; }
    const QString& status() const noexcept { return status_; }
    // The page's own instructions (the GitLab entry's, the device page to open by hand); the next outcome replaces
    // them.
    void setStatus(QString status);
    // An account operation runs.
    bool isBusy() const noexcept { return operation_.isBusy(); }
    // The settings the last outcome with settings carried.
    const std::optional<Domain::AccountSettings>& settings() const noexcept { return settings_; }

    // The account whose removal awaits confirmation; the page sets it when the user asks to remove an account and
    // clears it when the user keeps it. Setting another value rebuilds the cards.
    const std::optional<Domain::AccountInfo>& removalCandidate() const noexcept { return removalCandidate_; }
    void setRemovalCandidate(std::optional<Domain::AccountInfo> account);

    QCoro::Task<Outcome> loadAsync();
    QCoro::Task<Outcome> signInGitHubAsync(bool memoryOnly, CodeSink onCode);
    // The GitLab token entry's sign-in.
    QCoro::Task<Outcome> signInAsync(AccountOperations::SignIn signIn);
    QCoro::Task<Outcome> verifyAsync(Domain::AccountInfo account);
    // Removes the removal candidate; without one does nothing.
    QCoro::Task<Outcome> confirmRemovalAsync();
    // Cancels the running operation; it ends with the cancellation sentence.
    void cancel();

    static QString checkingVaultText();
    static QString initialStatusText();

signals:
    void gitHubAccountsChanged();
    void gitLabAccountsChanged();
    void vaultTextChanged();
    void statusChanged();
    void removalCandidateChanged();
    void isBusyChanged();

private:
    using Work = std::function<QCoro::Task<AccountOutcome>(Domain::CancellationToken)>;

    QCoro::Task<Outcome> runAsync(Work work);
    void show(const AccountOutcome& outcome);
    void rebuildRows();
    void setRows(
        QList<Domain::AccountRow>& rows, QList<Domain::AccountRow> value, void (AccountSettingsModel::*changed)());
    void setText(QString& field, QString value, void (AccountSettingsModel::*changed)());
    void report(
        const Domain::DeviceLoginProgress& progress, const Domain::CancellationToken& token, const CodeSink& onCode);

    AccountOperations operations_;
    std::shared_ptr<IViewDispatcher> dispatcher_;
    QPointer<AccountsModel> accounts_;
    Operation operation_;
    std::optional<Domain::AccountSettings> settings_;
    QList<Domain::AccountRow> gitHubAccounts_;
    QList<Domain::AccountRow> gitLabAccounts_;
    QString vaultText_;
    QString status_;
    std::optional<Domain::AccountInfo> removalCandidate_;
};

} // namespace Orvo::Application

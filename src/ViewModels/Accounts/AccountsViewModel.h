#pragma once

#include "Application/Accounts/AccountSettingsModel.h"
#include "Application/Ports/Accounts/IAccountService.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Views/Sync/AccountRow.h"
#include "ViewModels/Accounts/DeviceLoginPrompt.h"
#include "ViewModels/Blocks/ValueRows.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <memory>

namespace Orvo::ViewModels {

// The settings window's accounts section: GitHub's device sign-in with its code, the GitLab entry (server address,
// session-only choice), verification, removal with its confirmation, and the credential store's sentence. Every
// account operation is one operation of the account settings model, one at a time; this adds the entry's state, the
// device sign-in prompt and the opening of GitHub's device page. The settings window host makes one with each
// window. UI thread.
class AccountsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The accounts view model is made by the settings window's host.")
    Q_PROPERTY(Orvo::ViewModels::DeviceLoginPrompt* login READ login CONSTANT FINAL)
    Q_PROPERTY(QString gitLabAddress READ gitLabAddress WRITE setGitLabAddress NOTIFY gitLabAddressChanged FINAL)
    Q_PROPERTY(bool memoryOnly READ memoryOnly WRITE setMemoryOnly NOTIFY memoryOnlyChanged FINAL)
    Q_PROPERTY(bool showGitLabEntry READ showGitLabEntry WRITE setShowGitLabEntry NOTIFY showGitLabEntryChanged FINAL)
    // The rows as the views read them: each an AccountRow.
    Q_PROPERTY(Orvo::ViewModels::ValueRows* gitHubAccounts READ gitHubAccountRows CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::ValueRows* gitLabAccounts READ gitLabAccountRows CONSTANT FINAL)
    Q_PROPERTY(QString vaultText READ vaultText NOTIFY vaultTextChanged FINAL)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* retryStorageCommand READ retryStorageCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* addGitHubCommand READ addGitHubCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* addGitLabCommand READ addGitLabCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* replaceTokenCommand READ replaceTokenCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* verifyAccountCommand READ verifyAccountCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestRemovalCommand READ requestRemovalCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* keepAccountCommand READ keepAccountCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* confirmRemovalCommand READ confirmRemovalCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* openDevicePageCommand READ openDevicePageCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCommand READ cancelCommand CONSTANT FINAL)

public:
    // Opens an address in the browser; false when that did not work.
    using OpenBrowser = std::function<bool(const QUrl&)>;

    // The device page is where GitHub takes the code (GitHub's web origin + "/login/device" unless given).
    explicit AccountsViewModel(
        Application::AccountSettingsModel& model, QUrl devicePage = QUrl(), QObject* parent = nullptr);

    Application::AccountSettingsModel& model() const noexcept { return model_; }
    DeviceLoginPrompt* login() const noexcept { return login_; }
    // Without one the browser never opens and the status says where to go.
    void setOpenBrowser(OpenBrowser openBrowser) { openBrowser_ = std::move(openBrowser); }
    const QUrl& devicePage() const noexcept { return devicePage_; }

    const QString& gitLabAddress() const noexcept { return gitLabAddress_; }
    void setGitLabAddress(const QString& address);
    bool memoryOnly() const noexcept { return memoryOnly_; }
    void setMemoryOnly(bool memoryOnly);
    bool showGitLabEntry() const noexcept { return showGitLabEntry_; }
    void setShowGitLabEntry(bool show);
    const QList<Domain::AccountRow>& gitHubAccounts() const noexcept { return model_.gitHubAccounts(); }
    const QList<Domain::AccountRow>& gitLabAccounts() const noexcept { return model_.gitLabAccounts(); }
    ValueRows* gitHubAccountRows() const noexcept { return gitHubRows_; }
    ValueRows* gitLabAccountRows() const noexcept { return gitLabRows_; }
    const QString& vaultText() const noexcept { return model_.vaultText(); }
    const QString& status() const noexcept { return model_.status(); }
    bool isBusy() const noexcept { return model_.isBusy(); }
    bool isIdle() const noexcept { return !isBusy(); }

    AsyncCommand* retryStorageCommand();
    AsyncCommand* addGitHubCommand();
    RelayCommand* addGitLabCommand();
    // Takes an AccountInfo or an AccountRow.
    RelayCommand* replaceTokenCommand();
    AsyncCommand* verifyAccountCommand();
    RelayCommand* requestRemovalCommand();
    RelayCommand* keepAccountCommand();
    AsyncCommand* confirmRemovalCommand();
    RelayCommand* openDevicePageCommand();
    RelayCommand* cancelCommand();

    // Runs one account operation of the model and applies its outcome here: a sign-in hides the GitLab entry, and
    // every outcome clears the device sign-in prompt. An operation the busy model did not run changes nothing.
    QCoro::Task<> runAsync(QCoro::Task<Application::AccountSettingsModel::Outcome> operation);
    // The GitLab entry's Connect: signs in on the address and with the choice of storage as they are now, with the
    // token the entry read from its box; the token's bytes are zeroed when the sign-in is over, however it ended.
    // Does nothing while an operation runs.
    QCoro::Task<> connectGitLabAsync(std::shared_ptr<Application::IAccountService> service, QByteArray token);

    // "https://gitlab.com"
    static QString publicGitLabAddress();
    static QString gitLabTokenText();
    // "Open " + page + " in your browser and enter the displayed code."
    static QString openByHandText(const QUrl& page);

signals:
    void gitLabAddressChanged();
    void memoryOnlyChanged();
    void showGitLabEntryChanged();
    void vaultTextChanged();
    void statusChanged();
    void isBusyChanged();

private:
    QCoro::Task<> addGitHubAsync();
    void addGitLab();
    void replaceToken(const Domain::AccountInfo& account);
    void showDevicePage(const QUrl& address);
    void cancel();
    void requery();

    Application::AccountSettingsModel& model_;
    DeviceLoginPrompt* login_;
    QUrl devicePage_;
    OpenBrowser openBrowser_;
    QString gitLabAddress_;
    ValueRowsOf<Domain::AccountRow>* gitHubRows_;
    ValueRowsOf<Domain::AccountRow>* gitLabRows_;
    bool memoryOnly_ = false;
    bool showGitLabEntry_ = false;
    AsyncCommand* retryStorageCommand_ = nullptr;
    AsyncCommand* addGitHubCommand_ = nullptr;
    RelayCommand* addGitLabCommand_ = nullptr;
    RelayCommand* replaceTokenCommand_ = nullptr;
    AsyncCommand* verifyAccountCommand_ = nullptr;
    RelayCommand* requestRemovalCommand_ = nullptr;
    RelayCommand* keepAccountCommand_ = nullptr;
    AsyncCommand* confirmRemovalCommand_ = nullptr;
    RelayCommand* openDevicePageCommand_ = nullptr;
    RelayCommand* cancelCommand_ = nullptr;
};

// The account a view passed: an AccountInfo, or the AccountRow that shows it; none for anything else.
std::optional<Domain::AccountInfo> accountOf(const QVariant& value);

} // namespace Orvo::ViewModels

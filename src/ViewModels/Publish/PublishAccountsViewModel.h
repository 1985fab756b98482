#pragma once

#include "Application/Publish/PublishOwnerList.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountProvider.h"
#include "ViewModels/Publish/PublishUrlAccountList.h"

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <optional>

namespace Orvo::Application {
class PublishAccountsModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The accounts of the publish dialog: the provider and the account a new repository is created with, the owner
// it goes under, and the credential choices for a typed address. The boxes show texts and select by index; the
// owner box shows the owners of the chosen account. UI thread only.
class PublishAccountsViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The publish accounts belong to the publish dialog.")
    Q_PROPERTY(bool isGitHub READ isGitHub NOTIFY providerChanged FINAL)
    Q_PROPERTY(bool isGitLab READ isGitLab NOTIFY providerChanged FINAL)
    // The user names of the accounts of the chosen provider.
    Q_PROPERTY(QStringList visible READ visibleNames NOTIFY visibleChanged FINAL)
    Q_PROPERTY(int selectedAccountIndex READ selectedAccountIndex WRITE setSelectedAccountIndex NOTIFY
            selectedAccountChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::PublishUrlAccountList* urlAccounts READ urlAccounts NOTIFY urlAccountsChanged FINAL)
    Q_PROPERTY(bool hasAccounts READ hasAccounts NOTIFY accountsChanged FINAL)
    Q_PROPERTY(bool hasGitHubAccounts READ hasGitHubAccounts NOTIFY accountsChanged FINAL)
    Q_PROPERTY(bool hasGitLabAccounts READ hasGitLabAccounts NOTIFY accountsChanged FINAL)
    // The owners offered for the new repository: the account's own user first, then its organisations.
    Q_PROPERTY(QStringList owners READ ownerNames NOTIFY ownersChanged FINAL)
    Q_PROPERTY(bool hasOwnerChoice READ hasOwnerChoice NOTIFY ownersChanged FINAL)
    Q_PROPERTY(int selectedOwnerIndex READ selectedOwnerIndex WRITE setSelectedOwnerIndex NOTIFY ownersChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY readsChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY readsChanged FINAL)
    Q_PROPERTY(QString emptyMessage READ emptyMessage CONSTANT FINAL)
    Q_PROPERTY(bool canCreateRepository READ canCreateRepository NOTIFY canCreateRepositoryChanged FINAL)

public:
    // The model outlives the view model.
    explicit PublishAccountsViewModel(Application::PublishAccountsModel& model, QObject* parent = nullptr);

    // "Add a GitHub or GitLab account in Settings → Integrations to create the repository from Orvo, or use an
    // existing remote URL."
    static const QString& emptyText();

    Domain::AccountProvider provider() const noexcept { return provider_; }
    void setProvider(Domain::AccountProvider provider);
    bool isGitHub() const noexcept { return provider_ == Domain::AccountProvider::GitHub; }
    bool isGitLab() const noexcept { return provider_ == Domain::AccountProvider::GitLab; }
    const QList<Domain::AccountInfo>& visible() const noexcept { return visible_; }
    QStringList visibleNames() const;
    const std::optional<Domain::AccountInfo>& selectedAccount() const noexcept { return selectedAccount_; }
    void setSelectedAccount(std::optional<Domain::AccountInfo> account);
    int selectedAccountIndex() const;
    void setSelectedAccountIndex(int index);
    PublishUrlAccountList* urlAccounts() const noexcept { return urlAccounts_; }
    bool hasAccounts() const;
    bool hasGitHubAccounts() const;
    bool hasGitLabAccounts() const;
    QStringList ownerNames() const;
    bool hasOwnerChoice() const;
    int selectedOwnerIndex() const;
    void setSelectedOwnerIndex(int index);
    // The chosen owner's id; none without one or when it is the account itself.
    std::optional<QString> ownerId() const;
    bool isBusy() const;
    QString message() const;
    const QString& emptyMessage() const noexcept { return emptyText(); }
    bool canCreateRepository() const;

    // Empties everything, then reads the accounts and the chosen account's owners.
    QCoro::Task<> loadAsync();
    void clear();
    // The choices for the address; the chosen account stays chosen while it is offered.
    void refreshUrlAccounts(const QString& address);
    // The accounts of the provider; the chosen account stays when it is among them, else the first is chosen.
    void applyProvider();
    // The account to publish with: the chosen account for a new repository, else the address's choice.
    std::optional<QString> accountFor(int mode) const;

signals:
    void providerChanged();
    void visibleChanged();
    void selectedAccountChanged();
    void urlAccountsChanged();
    void accountsChanged();
    void ownersChanged();
    void readsChanged();
    void canCreateRepositoryChanged();

private:
    const QList<Domain::AccountInfo>& accounts() const;
    Application::PublishOwnerList* ownerList() const;
    void followAccounts();
    void followOwners();
    void followReads();
    void setVisible(QList<Domain::AccountInfo> accounts);
    void setUrlAccounts(PublishUrlAccountList* list);

    Application::PublishAccountsModel& model_;
    Domain::AccountProvider provider_ = Domain::AccountProvider::GitHub;
    QList<Domain::AccountInfo> visible_;
    std::optional<Domain::AccountInfo> selectedAccount_;
    PublishUrlAccountList* urlAccounts_ = nullptr;
    QString address_;
    // The owner list listened to, kept alive while it is.
    std::shared_ptr<Application::PublishOwnerList> owners_;
    QMetaObject::Connection ownerSelection_;
};

} // namespace Orvo::ViewModels

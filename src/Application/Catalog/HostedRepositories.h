#pragma once

#include "Application/Accounts/AccountsModel.h"
#include "Application/Coordination/CancelRegistry.h"
#include "Application/Live/Loader.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Catalog/RemoteRepository.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

namespace Orvo::Application {

// The hosted repositories of one signed-in account on the repository list page. Listed only when asked
// (loadAsync); released for good when its account is no longer signed in. UI thread.
class HostedRepositories final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged FINAL)
    Q_PROPERTY(bool reachedLimit READ reachedLimit NOTIFY reachedLimitChanged FINAL)

public:
    using Repositories = QList<Domain::RemoteRepository>;

    // "Loading canceled."
    static const QString& canceledText();
    // "Repositories could not be loaded. Check your connection and the account in Settings, then retry."
    static const QString& failedText();

    // Lists through the accounts model's directory.
    HostedRepositories(AccountsModel& accounts, Domain::AccountInfo account, CancelRegistry* cancelRegistry,
        QObject* parent = nullptr);

    // Groups are told apart by the account's id.
    const Domain::AccountInfo& account() const noexcept { return account_; }
    // The account's repositories; a provider's refusal is worded by its own sentence.
    Loader<Repositories>& repositories() noexcept { return *repositories_; }
    // A listing arrived once.
    bool isLoaded() const noexcept { return isLoaded_; }
    // The last listing stopped at the provider's cap.
    bool reachedLimit() const noexcept { return reachedLimit_; }

    // Lists the account's repositories (a newer listing replaces a running one).
    QCoro::Task<> loadAsync();
    // Interrupts the listing and withdraws it from the Cancel command; the group is not used again.
    void release();

signals:
    void isLoadedChanged();
    void reachedLimitChanged();

private:
    QCoro::Task<std::optional<Repositories>> listAsync(Domain::CancellationToken token);

    QPointer<AccountsModel> accounts_;
    Domain::AccountInfo account_;
    Loader<Repositories>* repositories_;
    bool isLoaded_ = false;
    bool reachedLimit_ = false;
};

} // namespace Orvo::Application

#pragma once

#include "Application/Live/Loader.h"
#include "Application/Publish/PublishOwnerList.h"
#include "Domain/Accounts/AccountInfo.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

class AccountsModel;
class Repository;

// The two lists the publish dialog needs to create a hosted repository: the signed-in accounts, and the owners the
// chosen account may create under. A failed owner read keeps the account's own user, so publishing under it stays
// possible. One per open repository; UI thread. The accounts model and the repository outlive it.
class PublishAccountsModel {
public:
    using Owners = std::shared_ptr<PublishOwnerList>;

    PublishAccountsModel(AccountsModel& accounts, Repository& repository);

    Loader<QList<Domain::AccountInfo>>& accounts() noexcept { return accounts_; }
    Loader<Owners>& owners() noexcept { return owners_; }

    // Either list is being read.
    bool isBusy() const noexcept { return accounts_.isBusy() || owners_.isBusy(); }
    // The accounts' message when there is one, else the owners'.
    QString message() const;
    // An account is given, an owner is chosen, and nothing is being read.
    bool canCreate(const std::optional<Domain::AccountInfo>& account) const;

    QCoro::Task<> readAccountsAsync();
    // The owners of the account: its own user at once, its organisations when they were read. Without an account
    // the list is cleared.
    QCoro::Task<> readOwnersAsync(std::optional<Domain::AccountInfo> account);
    // Stops both reads; neither list is busy afterwards.
    void cancel();
    void clear();

    static QString accountsFailedText();
    static QString ownersFailedText();

private:
    AccountsModel& accountsModel_;
    Loader<QList<Domain::AccountInfo>> accounts_;
    Loader<Owners> owners_;
};

} // namespace Orvo::Application

#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Publish/PublishOwner.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace Orvo::Application {

// The hosting accounts and what they hold. Account failures fail the task with AccountException, whose message
// the caller shows.
class IRemoteRepositoryDirectory {
public:
    virtual ~IRemoteRepositoryDirectory() = default;

    // The signed-in accounts, in the order they were added.
    virtual QCoro::Task<QList<Domain::AccountInfo>> accountsAsync(Domain::CancellationToken token) = 0;
    // The repositories the account can reach at its provider, and whether the listing stopped at its cap.
    virtual QCoro::Task<Domain::RemoteRepositoryList> listRemoteAsync(
        QString accountId, Domain::CancellationToken token)
        = 0;
    // The account's own user and the organisations or groups it may create repositories under.
    virtual QCoro::Task<QList<Domain::PublishOwner>> ownersAsync(QString accountId, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application

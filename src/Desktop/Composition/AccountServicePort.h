#pragma once

#include "Application/Ports/Accounts/IAccountService.h"
#include "Application/Ports/Catalog/IRemoteRepositoryDirectory.h"
#include "Infrastructure/Accounts/AccountService.h"

#include <memory>

namespace Orvo::Desktop {

// Offers the one account service to the application, for the account pages and as the remote repository directory.
// Every call runs on the thread pool and resumes the caller on its own thread with the answer or the service's
// failure; a token cancelled before the call fails it without touching anything.
class AccountServicePort final : public Application::IAccountService, public Application::IRemoteRepositoryDirectory {
public:
    explicit AccountServicePort(std::shared_ptr<Infrastructure::AccountService> service);

    QCoro::Task<Domain::AccountSettings> readAsync(Domain::CancellationToken token) override;
    QCoro::Task<Domain::AccountInfo> signInGitHubAsync(
        bool memoryOnly, DeviceLoginSink progress, Domain::CancellationToken token) override;
    QCoro::Task<Domain::AccountInfo> signInGitLabAsync(
        QString server, QByteArray accessToken, bool memoryOnly, Domain::CancellationToken token) override;
    QCoro::Task<Domain::AccountInfo> verifyAsync(QString accountId, Domain::CancellationToken token) override;
    QCoro::Task<> removeAsync(QString accountId, Domain::CancellationToken token) override;

    QCoro::Task<QList<Domain::AccountInfo>> accountsAsync(Domain::CancellationToken token) override;
    QCoro::Task<Domain::RemoteRepositoryList> listRemoteAsync(
        QString accountId, Domain::CancellationToken token) override;
    QCoro::Task<QList<Domain::PublishOwner>> ownersAsync(QString accountId, Domain::CancellationToken token) override;

private:
    std::shared_ptr<Infrastructure::AccountService> service_;
};

} // namespace Orvo::Desktop

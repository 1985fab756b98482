#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountSettings.h"
#include "Domain/Accounts/DeviceLoginProgress.h"
#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>

namespace Orvo::Application {

// Signs in to hosting accounts, checks them and removes them. Operations run one at a time. Failures are
// AccountExceptions (message and details) or secret store failures, and the caller's cancellation; the caller
// words them.
class IAccountService {
public:
    virtual ~IAccountService() = default;

    // Receives each step of a GitHub device sign-in, on a worker thread.
    using DeviceLoginSink = std::function<void(const Domain::DeviceLoginProgress&)>;

    // The accounts and what the platform's credential store can do.
    virtual QCoro::Task<Domain::AccountSettings> readAsync(Domain::CancellationToken token) = 0;
    // Runs GitHub's device sign-in and stores the account. With memoryOnly, the token lives until Orvo closes;
    // otherwise the credential store must be available.
    virtual QCoro::Task<Domain::AccountInfo> signInGitHubAsync(
        bool memoryOnly, DeviceLoginSink progress, Domain::CancellationToken token)
        = 0;
    // Signs in to the GitLab server with a personal access token. The token's bytes stay the caller's, who zeroes
    // them when the task has ended.
    virtual QCoro::Task<Domain::AccountInfo> signInGitLabAsync(
        QString server, QByteArray accessToken, bool memoryOnly, Domain::CancellationToken token)
        = 0;
    // Checks the stored account against its provider and gives it as verified.
    virtual QCoro::Task<Domain::AccountInfo> verifyAsync(QString accountId, Domain::CancellationToken token) = 0;
    // Forgets the account and its token.
    virtual QCoro::Task<> removeAsync(QString accountId, Domain::CancellationToken token) = 0;
};

} // namespace Orvo::Application

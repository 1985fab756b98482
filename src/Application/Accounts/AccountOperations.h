#pragma once

#include "Application/Accounts/AccountOutcome.h"
#include "Application/Ports/Accounts/IAccountService.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace Orvo::Application {

// Every account operation of the settings window as one uniform call over the account service: none throws, each
// ends in an AccountOutcome with the accounts read afterwards and a status sentence, or with a failure sentence
// and no accounts. A cancelled token ends an operation as canceled even when the service finished.
class AccountOperations {
public:
    // A sign-in the caller composes (the GitLab token entry: its server, token and choice of storage).
    using SignIn = std::function<QCoro::Task<Domain::AccountInfo>(Domain::CancellationToken)>;

    explicit AccountOperations(std::shared_ptr<IAccountService> service);

    // The accounts and the credential store's status, with the page's opening sentence.
    QCoro::Task<AccountOutcome> loadAsync(Domain::CancellationToken token);
    // GitHub's device sign-in; the sink receives each step on a worker thread.
    QCoro::Task<AccountOutcome> signInGitHubAsync(
        bool memoryOnly, IAccountService::DeviceLoginSink progress, Domain::CancellationToken token);
    QCoro::Task<AccountOutcome> signInAsync(SignIn signIn, Domain::CancellationToken token);
    QCoro::Task<AccountOutcome> verifyAsync(QString accountId, Domain::CancellationToken token);
    // Removes the account, then reads the accounts again; the outcome says removed even when that read failed.
    QCoro::Task<AccountOutcome> removeAsync(QString accountId, Domain::CancellationToken token);

    static QString canceledText();
    static QString failedText();
    static QString openingText();
    static QString removedText();

private:
    using Work = std::function<QCoro::Task<AccountOutcome>()>;

    static QCoro::Task<AccountOutcome> runAsync(Work work, Domain::CancellationToken token);
    static QCoro::Task<AccountOutcome> readAsync(
        std::shared_ptr<IAccountService> service, QString status, Domain::CancellationToken token);
    static QCoro::Task<AccountOutcome> connectedAsync(
        std::shared_ptr<IAccountService> service, Domain::AccountInfo account, Domain::CancellationToken token);

    std::shared_ptr<IAccountService> service_;
};

} // namespace Orvo::Application

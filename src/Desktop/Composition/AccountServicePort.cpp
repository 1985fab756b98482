/*
 * Turns each application call on accounts into one blocking call on the shared account service,
 * made on the thread pool. The methods are plain functions rather than coroutines: they pack their
 * arguments into a lambda and give it to onAccountService, which adds a share of the service and
 * the token, checks the token and then calls the lambda. The service is the only state the port
 * holds, so overlapping calls reach the same object and nothing here puts them in order.
 */
#include "Desktop/Composition/AccountServicePort.h"

#include "Desktop/Composition/ThreadPoolTask.h"

namespace Orvo::Desktop {

using Domain::CancellationToken;
using Infrastructure::AccountService;

namespace {

// Runs the call on the thread pool once the token is checked.
template <typename T, typename Call>
QCoro::Task<T> onAccountService(std::shared_ptr<AccountService> service, CancellationToken token, Call call)
{
    // The closure owns all it uses, because it can run after the port's method has returned and
    // its parameters are gone. T has to be named by the caller, as it appears only in the return
    // type.
    return onThreadPool<T>([service = std::move(service), token = std::move(token), call = std::move(call)] {
        // If the token was cancelled while the task was still waiting, this throws before the
        // service is reached; a later cancellation is up to the service, which gets the same
        // token.
        token.throwIfCancellationRequested();
        // The captures are const inside this lambda, so call needs a const call operator. With T =
        // void, as in removeAsync, returning a void expression is allowed.
        return call(*service, token);
    });
}

} // namespace

AccountServicePort::AccountServicePort(std::shared_ptr<AccountService> service)
    : service_(std::move(service))
{
}

QCoro::Task<Domain::AccountSettings> AccountServicePort::readAsync(CancellationToken token)
{
    return onAccountService<Domain::AccountSettings>(service_, std::move(token),
        [](AccountService& service, const CancellationToken& token) { return service.read(token); });
}

QCoro::Task<Domain::AccountInfo> AccountServicePort::signInGitHubAsync(
    bool memoryOnly, DeviceLoginSink progress, CancellationToken token)
{
    return onAccountService<Domain::AccountInfo>(service_, std::move(token),
        [memoryOnly, progress = std::move(progress)](AccountService& service, const CancellationToken& token) {
            // The service gets a callable even when the sink is empty, and the steps are then
            // dropped. report refers to the sink held in the closure, so it must not be used after
            // signInGitHub returns.
            const auto report = [&progress](const Domain::DeviceLoginProgress& step) {
                if (progress)
                    progress(step);
            };
            return service.signInGitHub(memoryOnly, report, token);
        });
}

QCoro::Task<Domain::AccountInfo> AccountServicePort::signInGitLabAsync(
    QString server, QByteArray accessToken, bool memoryOnly, CancellationToken token)
{
    return onAccountService<Domain::AccountInfo>(service_, std::move(token),
        [server = std::move(server), accessToken = std::move(accessToken), memoryOnly](AccountService& service,
            const CancellationToken& token) { return service.signInGitLab(server, accessToken, memoryOnly, token); });
}

QCoro::Task<Domain::AccountInfo> AccountServicePort::verifyAsync(QString accountId, CancellationToken token)
{
    return onAccountService<Domain::AccountInfo>(service_, std::move(token),
        [accountId = std::move(accountId)](
            AccountService& service, const CancellationToken& token) { return service.verify(accountId, token); });
}

QCoro::Task<> AccountServicePort::removeAsync(QString accountId, CancellationToken token)
{
    return onAccountService<void>(service_, std::move(token),
        [accountId = std::move(accountId)](
            AccountService& service, const CancellationToken& token) { service.remove(accountId, token); });
}

QCoro::Task<QList<Domain::AccountInfo>> AccountServicePort::accountsAsync(CancellationToken token)
{
    return onAccountService<QList<Domain::AccountInfo>>(service_, std::move(token),
        [](AccountService& service, const CancellationToken& token) { return service.accounts(token); });
}

QCoro::Task<Domain::RemoteRepositoryList> AccountServicePort::listRemoteAsync(
    QString accountId, CancellationToken token)
{
    return onAccountService<Domain::RemoteRepositoryList>(service_, std::move(token),
        [accountId = std::move(accountId)](
            AccountService& service, const CancellationToken& token) { return service.listRemote(accountId, token); });
}

QCoro::Task<QList<Domain::PublishOwner>> AccountServicePort::ownersAsync(QString accountId, CancellationToken token)
{
    return onAccountService<QList<Domain::PublishOwner>>(service_, std::move(token),
        [accountId = std::move(accountId)](
            AccountService& service, const CancellationToken& token) { return service.owners(accountId, token); });
}

} // namespace Orvo::Desktop

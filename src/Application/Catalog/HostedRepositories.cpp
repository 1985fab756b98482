/*
 * Runs one account's remote listing through a loader and updates two flags beside it. loadAsync
 * hands the loader a guarded callback, the callback starts listAsync, and listAsync asks the
 * accounts model's directory and gives the rows back to the loader. The accounts model is held
 * weakly, so a destroyed one ends the listing as a cancellation.
 */
#include "Application/Catalog/HostedRepositories.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"

#include <QPointer>

namespace Orvo::Application {

const QString& HostedRepositories::canceledText()
{
    static const QString text = QStringLiteral("Loading canceled.");
    return text;
}

const QString& HostedRepositories::failedText()
{
    static const QString text = QStringLiteral(
        "Repositories could not be loaded. Check your connection and the account in Settings, then retry.");
    return text;
}

HostedRepositories::HostedRepositories(
    AccountsModel& accounts, Domain::AccountInfo account, CancelRegistry* cancelRegistry, QObject* parent)
    : QObject(parent)
    , accounts_(&accounts)
    , account_(std::move(account))
    , repositories_(new Loader<Repositories>(Repositories(), cancelRegistry, this))
{
    repositories_->setCanceledMessage(canceledText());
    repositories_->setFailedMessage(failedText());
    // Rethrowing is the way to learn the type behind an exception_ptr. An AccountException brings
    // its own message; any other type yields none.
    repositories_->setDescribeFailure([](std::exception_ptr failure) -> std::optional<QString> {
        try {
            std::rethrow_exception(failure);
        } catch (const Domain::AccountException& refused) {
            return refused.message();
        } catch (...) {
            return std::nullopt;
        }
    });
}

QCoro::Task<> HostedRepositories::loadAsync()
{
    const QPointer<HostedRepositories> self(this);
    // A plain function, not a coroutine: it returns listAsync's task, so no coroutine frame
    // depends on the lambda's captures.
    Loader<Repositories>::Load listing
        = [self](Domain::CancellationToken token) -> QCoro::Task<std::optional<Repositories>> {
        if (!self)
            throw Domain::OperationCanceledException();
        return self->listAsync(std::move(token));
    };
    QCoro::Task<> loading = repositories_->loadAsync(std::move(listing));
    co_await std::move(loading);
}

QCoro::Task<std::optional<HostedRepositories::Repositories>> HostedRepositories::listAsync(
    Domain::CancellationToken token)
{
    const QPointer<HostedRepositories> self(this);
    if (!accounts_)
        throw Domain::OperationCanceledException();
    QCoro::Task<Domain::RemoteRepositoryList> listing = accounts_->directory().listRemoteAsync(account_.id, token);
    const Domain::RemoteRepositoryList listed = co_await std::move(listing);
    // Checked before any member is touched, so a cancelled listing leaves both flags as they were.
    token.throwIfCancellationRequested();
    if (!self)
        throw Domain::OperationCanceledException();
    // Set once and not cleared here by a later listing; an empty listing counts too.
    if (!isLoaded_) {
        isLoaded_ = true;
        emit isLoadedChanged();
    }
    if (reachedLimit_ != listed.reachedLimit) {
        reachedLimit_ = listed.reachedLimit;
        emit reachedLimitChanged();
    }
    co_return listed.repositories;
}

void HostedRepositories::release()
{
    repositories_->interrupt();
    repositories_->leaveCancelRegistry();
}

} // namespace Orvo::Application

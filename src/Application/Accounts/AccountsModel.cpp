#include "Application/Accounts/AccountsModel.h"

#include "Domain/Errors/OrvoException.h"

#include <utility>

namespace Orvo::Application {

namespace {

// The directory of a run without hosting accounts: no account, so no owner and no repository of one.
class NoAccounts final : public IRemoteRepositoryDirectory {
public:
    QCoro::Task<QList<Domain::AccountInfo>> accountsAsync(Domain::CancellationToken) override { co_return {}; }
    QCoro::Task<Domain::RemoteRepositoryList> listRemoteAsync(QString, Domain::CancellationToken) override
    {
        co_return {};
    }
    QCoro::Task<QList<Domain::PublishOwner>> ownersAsync(QString, Domain::CancellationToken) override { co_return {}; }
};

} // namespace

AccountsModel::AccountsModel(std::shared_ptr<IRemoteRepositoryDirectory> directory, QObject* parent)
    : QObject(parent)
    , directory_(directory ? std::move(directory) : std::make_shared<NoAccounts>())
{
}

QCoro::Task<QList<Domain::AccountInfo>> AccountsModel::listAsync(Domain::CancellationToken token)
{
    // The directory is held for the read, whatever happens to the model meanwhile.
    const std::shared_ptr<IRemoteRepositoryDirectory> directory = directory_;
    QCoro::Task<QList<Domain::AccountInfo>> reading = directory->accountsAsync(std::move(token));
    const QList<Domain::AccountInfo> accounts = co_await std::move(reading);
    co_return Domain::AccountInfo::inDisplayOrder(accounts);
}

QCoro::Task<std::optional<QList<Domain::AccountInfo>>> AccountsModel::tryListAsync(Domain::CancellationToken token)
{
    try {
        QCoro::Task<QList<Domain::AccountInfo>> listing = listAsync(std::move(token));
        co_return co_await std::move(listing);
    } catch (const Domain::OperationCanceledException&) {
        throw;
    } catch (...) {
        co_return std::nullopt;
    }
}

void AccountsModel::announceEdited()
{
    emit edited();
}

} // namespace Orvo::Application

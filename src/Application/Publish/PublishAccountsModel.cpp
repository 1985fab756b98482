/*
 * Fills two loaders, one with the signed-in accounts and one with the owners of the chosen
 * account, and derives from both whether a hosted repository can be created. The reads are free
 * coroutines that hold the accounts model weakly and never touch this object. Choosing an account
 * shows its own user first, and the organisations join once their read ends. Cancelling and
 * clearing act on both loaders together.
 */
#include "Application/Publish/PublishAccountsModel.h"

#include "Application/Accounts/AccountsModel.h"
#include "Application/Live/Repository.h"
#include "Domain/Errors/RepositoryException.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

namespace {

// Builds the own-user list before asking for organisations, so there is something to return when
// the accounts model is gone. An exception from the directory is not caught here and reaches the
// loader, which words it through the handler set in the constructor.
QCoro::Task<std::optional<PublishAccountsModel::Owners>> readPublishOwners(
    QPointer<AccountsModel> accounts, Domain::AccountInfo account, Domain::CancellationToken token)
{
    PublishAccountsModel::Owners own = PublishOwnerList::forAccount(account);
    if (!accounts)
        co_return own;
    QCoro::Task<QList<Domain::PublishOwner>> reading = accounts->directory().ownersAsync(account.id, token);
    const QList<Domain::PublishOwner> organizations = co_await std::move(reading);
    co_return PublishOwnerList::withOrganizations(own, organizations);
}

QCoro::Task<std::optional<QList<Domain::AccountInfo>>> readPublishAccounts(
    QPointer<AccountsModel> accounts, Domain::CancellationToken token)
{
    // Without the model the answer is none and not an empty list, which would read as having no
    // accounts.
    if (!accounts)
        co_return std::nullopt;
    QCoro::Task<QList<Domain::AccountInfo>> listing = accounts->listAsync(std::move(token));
    co_return co_await std::move(listing);
}

} // namespace

PublishAccountsModel::PublishAccountsModel(AccountsModel& accounts, Repository& repository)
    : accountsModel_(accounts)
    , accounts_(QList<Domain::AccountInfo> {}, &repository.cancelRegistry())
    , owners_(PublishOwnerList::forAccount(std::nullopt), &repository.cancelRegistry())
{
    accounts_.setFailedMessage(accountsFailedText());
    owners_.setFailedMessage(ownersFailedText());
    // Rethrowing is the way to learn the type behind an exception_ptr. An AccountException brings
    // its own sentence; for anything else the handler gives none, so no raw exception text is
    // handed on.
    owners_.setDescribeFailure([](std::exception_ptr failure) -> std::optional<QString> {
        try {
            std::rethrow_exception(failure);
        } catch (const Domain::AccountException& account) {
            return account.message();
        } catch (...) {
            return std::nullopt;
        }
    });
    accounts_.setSource(&repository);
    owners_.setSource(&repository);
}

QString PublishAccountsModel::accountsFailedText()
{
    return QStringLiteral("Accounts could not be read. Check Settings → Integrations, or use an existing remote URL.");
}

QString PublishAccountsModel::ownersFailedText()
{
    return QStringLiteral("Organizations could not be listed. You can still publish under your own account.");
}

QString PublishAccountsModel::message() const
{
    return accounts_.message().isEmpty() ? owners_.message() : accounts_.message();
}

bool PublishAccountsModel::canCreate(const std::optional<Domain::AccountInfo>& account) const
{
    // Owners is a shared pointer that can be null, so it is tested before its selection. isBusy
    // covers both lists: a new read of the accounts also blocks creating, even with an owner
    // chosen.
    return account.has_value() && owners_.value() && owners_.value()->hasSelection() && !isBusy();
}

QCoro::Task<> PublishAccountsModel::readAccountsAsync()
{
    // The lambda is no coroutine itself; it passes its captures by value into one. The running
    // read therefore refers to nothing inside the lambda, which may be destroyed first.
    Loader<QList<Domain::AccountInfo>>::Load load
        = [accounts = QPointer<AccountsModel>(&accountsModel_)](
              Domain::CancellationToken token) { return readPublishAccounts(accounts, std::move(token)); };
    QCoro::Task<> loading = accounts_.loadAsync(std::move(load));
    co_await std::move(loading);
}

QCoro::Task<> PublishAccountsModel::readOwnersAsync(std::optional<Domain::AccountInfo> account)
{
    if (!account) {
        owners_.clear();
        co_return;
    }
    Loader<Owners>::Load load
        = [accounts = QPointer<AccountsModel>(&accountsModel_), account = *account](
              Domain::CancellationToken token) { return readPublishOwners(accounts, account, std::move(token)); };
    // This list is a different object from the one the read builds, so the finished read brings a
    // new pointer with its first owner chosen.
    QCoro::Task<> loading = owners_.loadAsync(std::move(load), PublishOwnerList::forAccount(account));
    co_await std::move(loading);
}

void PublishAccountsModel::cancel()
{
    accounts_.interrupt();
    owners_.interrupt();
}

void PublishAccountsModel::clear()
{
    accounts_.clear();
    owners_.clear();
}

} // namespace Orvo::Application

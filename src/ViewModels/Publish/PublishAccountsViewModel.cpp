/*
 * Turns the model's account and owner reads into the lists, indexes and flags the dialog's boxes
 * show. A new account list enters through followAccounts, which picks a provider, filters the
 * accounts by it and rebuilds the choices for the typed address. Choosing another account starts
 * an owner read, whose result comes back as the owners loader's valueChanged and enters through
 * followOwners. Owner data stays in the model's list, while the provider, the chosen account and
 * the address are held here.
 */
#include "ViewModels/Publish/PublishAccountsViewModel.h"

#include "Application/Publish/PublishAccountsModel.h"
#include "Domain/Publish/PublishAccounts.h"
#include "Domain/Publish/PublishKind.h"
#include "ViewModels/Commands/UnattendedTask.h"

namespace Orvo::ViewModels {

const QString& PublishAccountsViewModel::emptyText()
{
    static const QString text = QStringLiteral("Add a GitHub or GitLab account in Settings → Integrations to create "
                                               "the repository from Orvo, or use an existing remote URL.");
    return text;
}

PublishAccountsViewModel::PublishAccountsViewModel(Application::PublishAccountsModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
    , urlAccounts_(new PublishUrlAccountList({}, std::nullopt, this))
{
    Application::LoaderBase* accounts = &model_.accounts();
    Application::LoaderBase* owners = &model_.owners();
    connect(accounts, &Application::LoaderBase::valueChanged, this, &PublishAccountsViewModel::followAccounts);
    connect(accounts, &Application::LoaderBase::isBusyChanged, this, &PublishAccountsViewModel::followReads);
    connect(accounts, &Application::LoaderBase::messageChanged, this, &PublishAccountsViewModel::followReads);
    connect(owners, &Application::LoaderBase::valueChanged, this, &PublishAccountsViewModel::followOwners);
    connect(owners, &Application::LoaderBase::isBusyChanged, this, &PublishAccountsViewModel::followReads);
    connect(owners, &Application::LoaderBase::messageChanged, this, &PublishAccountsViewModel::followReads);
    // Picks up an owner list the model may already hold, since valueChanged reports only later
    // changes.
    followOwners();
}

const QList<Domain::AccountInfo>& PublishAccountsViewModel::accounts() const
{
    return model_.accounts().value();
}

// Borrowed from the loader's shared pointer and null while that holds no list, so callers check it
// first.
Application::PublishOwnerList* PublishAccountsViewModel::ownerList() const
{
    return model_.owners().value().get();
}

// Changes only provider_ and signals it. The visible accounts and the chosen one still belong to
// the old provider until applyProvider runs.
void PublishAccountsViewModel::setProvider(Domain::AccountProvider provider)
{
    if (provider == provider_)
        return;
    provider_ = provider;
    emit providerChanged();
}

QStringList PublishAccountsViewModel::visibleNames() const
{
    QStringList names;
    for (const Domain::AccountInfo& account : visible_)
        names.append(account.userName);
    return names;
}

// The equality test keeps a repeated choice from starting another owner read. Clearing the choice
// goes through readOwnersAsync too, with no account.
void PublishAccountsViewModel::setSelectedAccount(std::optional<Domain::AccountInfo> account)
{
    if (selectedAccount_ == account)
        return;
    selectedAccount_ = std::move(account);
    emit selectedAccountChanged();
    emit canCreateRepositoryChanged();
    // Nothing here waits for the read; its outcome arrives through the signals connected in the
    // constructor.
    runUnattended(model_.readOwnersAsync(selectedAccount_));
}

int PublishAccountsViewModel::selectedAccountIndex() const
{
    return selectedAccount_ ? static_cast<int>(visible_.indexOf(*selectedAccount_)) : -1;
}

// An index outside the list clears the choice: with two visible accounts, 1 picks the second,
// while 2 and -1 both pick none.
void PublishAccountsViewModel::setSelectedAccountIndex(int index)
{
    setSelectedAccount(index >= 0 && index < visible_.size() ? std::optional(visible_.at(index)) : std::nullopt);
}

bool PublishAccountsViewModel::hasAccounts() const
{
    return !accounts().isEmpty();
}

bool PublishAccountsViewModel::hasGitHubAccounts() const
{
    return Domain::PublishAccounts::has(accounts(), Domain::AccountProvider::GitHub);
}

bool PublishAccountsViewModel::hasGitLabAccounts() const
{
    return Domain::PublishAccounts::has(accounts(), Domain::AccountProvider::GitLab);
}

QStringList PublishAccountsViewModel::ownerNames() const
{
    QStringList names;
    if (const Application::PublishOwnerList* list = ownerList())
        for (const Domain::PublishOwner& owner : list->items())
            names.append(owner.display);
    return names;
}

bool PublishAccountsViewModel::hasOwnerChoice() const
{
    const Application::PublishOwnerList* list = ownerList();
    return list && list->hasChoice();
}

int PublishAccountsViewModel::selectedOwnerIndex() const
{
    const Application::PublishOwnerList* list = ownerList();
    return list && list->selected() ? static_cast<int>(list->items().indexOf(*list->selected())) : -1;
}

void PublishAccountsViewModel::setSelectedOwnerIndex(int index)
{
    Application::PublishOwnerList* list = ownerList();
    if (!list)
        return;
    // No signal is raised here: the list's own selectedChanged, connected in followOwners, becomes
    // ownersChanged.
    list->setSelected(
        index >= 0 && index < list->items().size() ? std::optional(list->items().at(index)) : std::nullopt);
}

std::optional<QString> PublishAccountsViewModel::ownerId() const
{
    const Application::PublishOwnerList* list = ownerList();
    if (!list || !list->selected() || list->selected()->isAccount)
        return std::nullopt;
    return list->selected()->id;
}

bool PublishAccountsViewModel::isBusy() const
{
    return model_.isBusy();
}

QString PublishAccountsViewModel::message() const
{
    return model_.message();
}

bool PublishAccountsViewModel::canCreateRepository() const
{
    return model_.canCreate(selectedAccount_);
}

QCoro::Task<> PublishAccountsViewModel::loadAsync()
{
    clear();
    QCoro::Task<> reading = model_.readAccountsAsync();
    co_await std::move(reading);
    // The owner read is started by setSelectedAccount when followAccounts chooses an account, not
    // here. The current load is therefore asked for only after the accounts have been read.
    QCoro::Task<> owners = model_.owners().currentLoadAsync();
    co_await std::move(owners);
}

// Keeps address_ and provider_, so the next account list is still matched against the last
// address. The new empty list also drops the remembered credential choice.
void PublishAccountsViewModel::clear()
{
    model_.clear();
    setVisible({});
    setSelectedAccount(std::nullopt);
    setUrlAccounts(new PublishUrlAccountList({}, std::nullopt, this));
}

void PublishAccountsViewModel::refreshUrlAccounts(const QString& address)
{
    address_ = address;
    // The id is copied out because the old list is about to be replaced; the new list gets it to
    // find the same choice again.
    const std::optional<QString> remembered
        = urlAccounts_->selected() ? std::optional(urlAccounts_->selected()->id) : std::nullopt;
    setUrlAccounts(new PublishUrlAccountList(Domain::AccountChoice::forUrl(address, accounts()), remembered, this));
}

void PublishAccountsViewModel::applyProvider()
{
    setVisible(Domain::AccountInfo::ofProvider(accounts(), provider_));
    // Runs after setVisible because both the test and the fallback read the new visible_. With no
    // accounts for the provider the choice becomes none.
    if (!selectedAccount_ || !visible_.contains(*selectedAccount_))
        setSelectedAccount(visible_.isEmpty() ? std::nullopt : std::optional(visible_.first()));
}

std::optional<QString> PublishAccountsViewModel::accountFor(int mode) const
{
    if (mode == static_cast<int>(Domain::PublishKind::CreateRepository))
        return selectedAccount_ ? std::optional(selectedAccount_->id) : std::nullopt;
    return urlAccounts_->accountId();
}

// The order matters: applyProvider filters by provider_, so the default provider must be set
// first. Each new account list thus puts the provider back to that list's default. The address
// choices are rebuilt from the stored address_, without the user typing again.
void PublishAccountsViewModel::followAccounts()
{
    emit accountsChanged();
    setProvider(Domain::PublishAccounts::defaultProvider(accounts()));
    applyProvider();
    refreshUrlAccounts(address_);
}

void PublishAccountsViewModel::followOwners()
{
    // Ends listening to the previous list, which may live on elsewhere and would otherwise keep
    // raising signals here. On the first call the connection is empty and this does nothing.
    disconnect(ownerSelection_);
    owners_ = model_.owners().value();
    if (owners_)
        ownerSelection_ = connect(owners_.get(), &Application::PublishOwnerList::selectedChanged, this, [this] {
            emit ownersChanged();
            emit canCreateRepositoryChanged();
        });
    emit ownersChanged();
    emit canCreateRepositoryChanged();
}

void PublishAccountsViewModel::followReads()
{
    emit readsChanged();
    emit canCreateRepositoryChanged();
}

void PublishAccountsViewModel::setVisible(QList<Domain::AccountInfo> accounts)
{
    if (accounts == visible_)
        return;
    visible_ = std::move(accounts);
    emit visibleChanged();
    // The selected index is a position in visible_, so it can move while the account stays the
    // same: an account at 1 in a list of two is at 0 once the first is gone.
    emit selectedAccountChanged();
}

// Takes a list already parented to this object and retires the one before it.
void PublishAccountsViewModel::setUrlAccounts(PublishUrlAccountList* list)
{
    PublishUrlAccountList* old = urlAccounts_;
    urlAccounts_ = list;
    emit urlAccountsChanged();
    // Deleted only once control is back in the event loop, after listeners have been told of the
    // new list, so a binding still reading the old one does not hit a destroyed object.
    if (old)
        old->deleteLater();
}

} // namespace Orvo::ViewModels

/*
 * Decides which local and hosted repositories the list page shows, from a scope, a chosen account
 * group and a search text. The show methods set the group and the scope and then call apply(),
 * which works out the visible rows of the local list and of each account group. A new search text
 * goes through apply() as well. Choosing an account can also start its first listing.
 */
#include "ViewModels/Repositories/CatalogFilterViewModel.h"

#include "Domain/Catalog/RepositoryEntry.h"
#include "ViewModels/Repositories/AccountGroup.h"

namespace Orvo::ViewModels {

CatalogFilterViewModel::CatalogFilterViewModel(QObject* parent)
    : QObject(parent)
    , visibleLocalList_(new LocalRepositoryList(this))
{
}

QList<QObject*> CatalogFilterViewModel::visibleLocalRowObjects() const
{
    return QList<QObject*>(visibleLocalRows_.cbegin(), visibleLocalRows_.cend());
}

void CatalogFilterViewModel::setCatalogSearch(const QString& text)
{
    if (catalogSearch_ == text)
        return;
    catalogSearch_ = text;
    // Applied before the signal, so a handler of catalogSearchChanged sees lists that already
    // match the new text.
    apply();
    emit catalogSearchChanged();
}

void CatalogFilterViewModel::setScope(CatalogScope scope)
{
    if (scope_ == scope)
        return;
    // Changes the scope and its derived flags without filtering; show() calls apply() afterwards.
    scope_ = scope;
    emit scopeChanged();
    emit isAllFilterChanged();
    emit isLocalFilterChanged();
    emit showLocalGroupChanged();
}

void CatalogFilterViewModel::setFilterGroup(QObject* group)
{
    if (filterGroup_ == group)
        return;
    filterGroup_ = group;
    emit filterGroupChanged();
}

void CatalogFilterViewModel::setVisibleLocalRows(Rows rows)
{
    if (visibleLocalRows_ == rows)
        return;
    // Remembered before the swap, so the flag's signal is sent only when the list turns from empty
    // to filled or back: going from 5 rows to 2 changes the rows but not the flag.
    const bool had = hasVisibleLocalRows();
    visibleLocalRows_ = std::move(rows);
    visibleLocalList_->setRows(visibleLocalRows_);
    emit visibleLocalRowsChanged();
    if (had != hasVisibleLocalRows())
        emit hasVisibleLocalRowsChanged();
}

void CatalogFilterViewModel::show(CatalogScope scope, QObject* group)
{
    // Both values are set before the one apply(), which reads them together; filtering in between
    // would pair the new group with the old scope.
    setFilterGroup(group);
    setScope(scope);
    apply();
}

void CatalogFilterViewModel::showAccount(QObject* group)
{
    if (group == nullptr)
        return;
    show(CatalogScope::Account, group);
    // A group lists its repositories when first chosen; one that lists already is left to finish.
    if (auto* chosen = qobject_cast<AccountGroup*>(group)) {
        Application::HostedRepositories* hosted = chosen->hosted();
        if (hosted && !hosted->isLoaded() && !hosted->repositories().isBusy()) {
            // Not awaited: the group shows the listing as it lands.
            QCoro::Task<> loading = hosted->loadAsync();
        }
    }
}

void CatalogFilterViewModel::apply()
{
    Rows visible;
    // Under the account scope no local row is collected, so the local list becomes empty.
    if (scope_ != CatalogScope::Account)
        for (LocalRepositoryRow* row : std::as_const(allLocalRows_))
            if (row && Domain::RepositoryEntry::matches(row->entry(), catalogSearch_))
                visible.append(row);
    setVisibleLocalRows(std::move(visible));
    for (QObject* object : std::as_const(allGroups_)) {
        auto* group = qobject_cast<AccountGroup*>(object);
        if (group == nullptr)
            continue;
        // Set before the visibility, which reads it back. With the account scope and the second of
        // two groups chosen, the second is filtered and visible and the first is neither. Under
        // All both are visible and unfiltered, and under Local both are hidden.
        group->setIsFiltered(scope_ == CatalogScope::Account && group == filterGroup_);
        group->setIsVisible(scope_ == CatalogScope::All || group->isFiltered());
        AccountGroup::Rows rows;
        if (group->isVisible())
            for (RemoteRepositoryRow* row : group->rows())
                if (row->remote().matches(catalogSearch_))
                    rows.append(row);
        // Hidden groups get an empty list too, so they don't keep rows from an earlier scope or
        // listing.
        group->setVisibleRows(std::move(rows));
    }
}

RelayCommand* CatalogFilterViewModel::showAllRepositoriesCommand()
{
    if (!showAllRepositoriesCommand_)
        showAllRepositoriesCommand_
            = new RelayCommand([this] { show(CatalogScope::All, nullptr); }, std::function<bool()>(), this);
    return showAllRepositoriesCommand_;
}

RelayCommand* CatalogFilterViewModel::showLocalRepositoriesCommand()
{
    if (!showLocalRepositoriesCommand_)
        showLocalRepositoriesCommand_
            = new RelayCommand([this] { show(CatalogScope::Local, nullptr); }, std::function<bool()>(), this);
    return showLocalRepositoriesCommand_;
}

RelayCommand* CatalogFilterViewModel::showAccountCommand()
{
    if (!showAccountCommand_)
        showAccountCommand_ = new RelayCommand(
            [this](const QVariant& group) { showAccount(group.value<QObject*>()); }, RelayCommand::Guard(), this);
    return showAccountCommand_;
}

} // namespace Orvo::ViewModels

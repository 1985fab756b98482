/*
 * Builds owner lists whose items stay fixed while the selection can change. Adding organisations
 * makes a new object and leaves the old list, and whoever still holds it, untouched.
 */
#include "Application/Publish/PublishOwnerList.h"

#include "Domain/Publish/PublishOwners.h"

#include <utility>

namespace Orvo::Application {

PublishOwnerList::PublishOwnerList(QList<Domain::PublishOwner> items, QObject* parent)
    : QObject(parent)
    , items_(std::move(items))
{
    // first() needs a non-empty list; an empty one leaves nothing selected, so hasSelection is
    // false.
    if (!items_.isEmpty())
        selected_ = items_.first();
}

std::shared_ptr<PublishOwnerList> PublishOwnerList::forAccount(const std::optional<Domain::AccountInfo>& account)
{
    return std::make_shared<PublishOwnerList>(Domain::PublishOwners::forAccount(account));
}

void PublishOwnerList::setSelected(std::optional<Domain::PublishOwner> owner)
{
    // Setting the same owner again emits nothing, so bindings on hasSelection are not evaluated
    // for no change.
    if (selected_ == owner)
        return;
    selected_ = std::move(owner);
    emit selectedChanged();
}

std::shared_ptr<PublishOwnerList> PublishOwnerList::withOrganizations(
    const std::shared_ptr<PublishOwnerList>& list, const QList<Domain::PublishOwner>& organizations)
{
    // No own user means no account, so the organisations are ignored and the very same pointer
    // goes back.
    if (list->items().isEmpty())
        return list;
    return std::make_shared<PublishOwnerList>(Domain::PublishOwners::with(list->items(), organizations));
}

} // namespace Orvo::Application

/*
 * Builds the list of owners for a new hosted repository. forAccount gives the starting list, and
 * with extends it by organisations. Since with keeps only the first entry of the list it is given,
 * passing its own result back in replaces the earlier organisations instead of adding to them.
 */
#include "Domain/Publish/PublishOwners.h"

#include <QSet>

#include <algorithm>

namespace Orvo::Domain::PublishOwners {

QList<PublishOwner> forAccount(const std::optional<AccountInfo>& account)
{
    if (!account)
        return {};
    return { PublishOwner { .id = account->userName, .display = account->userName, .isAccount = true } };
}

QList<PublishOwner> with(const QList<PublishOwner>& owners, const QList<PublishOwner>& further)
{
    if (owners.isEmpty())
        return owners;
    QList<PublishOwner> organizations;
    QSet<QString> ids;
    for (const PublishOwner& owner : further) {
        // Ids are compared exactly, so two that differ only in case both stay.
        if (!isOrganization(owner) || ids.contains(owner.id))
            continue;
        ids.insert(owner.id);
        organizations.append(owner);
    }
    // Stable, so organisations whose names differ only in case keep the order they came in.
    std::stable_sort(
        organizations.begin(), organizations.end(), [](const PublishOwner& left, const PublishOwner& right) {
            return left.display.compare(right.display, Qt::CaseInsensitive) < 0;
        });
    QList<PublishOwner> result { owners.first() };
    result.append(organizations);
    return result;
}

bool isOrganization(const PublishOwner& owner)
{
    return !owner.isAccount && !owner.id.isEmpty();
}

} // namespace Orvo::Domain::PublishOwners

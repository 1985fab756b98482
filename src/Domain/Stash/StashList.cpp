/*
 * Supplies the stash button's title and count, relying on the list being newest first; a single
 * stash gets no count.
 */
#include "Domain/Stash/StashList.h"

namespace Orvo::Domain::StashList {

QString buttonText(const QList<StashEntry>& entries)
{
    return entries.isEmpty() ? QStringLiteral("Stashes") : entries.first().title();
}

QString countText(const QList<StashEntry>& entries)
{
    return entries.size() < 2 ? QString() : QString::number(entries.size());
}

} // namespace Orvo::Domain::StashList

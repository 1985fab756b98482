#pragma once

#include "Domain/Stash/StashEntry.h"

#include <QList>
#include <QString>

namespace Orvo::Domain::StashList {

// "Stashes" for an empty list, else the newest entry's title.
QString buttonText(const QList<StashEntry>& entries);
// Empty for fewer than two entries, else the count in decimal.
QString countText(const QList<StashEntry>& entries);

} // namespace Orvo::Domain::StashList

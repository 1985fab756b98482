#pragma once

#include <QString>

namespace Orvo::Domain::SyncOutcomeText {

// The sentences the remote synchronisation puts into its results.

// "The repository changed or has an unsupported state. Refresh and review before " + action + "."
QString stateUnsupported(const QString& action);
// "The push destination could not be read. " + reason + " Nothing was sent."
QString destinationUnreadable(const QString& reason);
// Two remotes whose remote-tracking branches mix.
QString overlappingNames(const QString& first, const QString& second);
// A transfer stopped by its own time limit rather than by the user.
const QString& serverSilent();
// A remote without a supported fetch mapping, or with too many.
const QString& mappingCount();

} // namespace Orvo::Domain::SyncOutcomeText

#pragma once

#include "Domain/Status/RepositoryOperation.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::HistoryText {

// Empty for 0; otherwise the grouped count and " commit" or " commits" ("1 commit", "1,204 commits").
QString count(qint64 commits);

// git's date text in local time as "yyyy-MM-dd HH:mm"; the text unchanged when it is not a date with a time.
QString date(const QString& text);
std::optional<QString> date(const std::optional<QString>& text);

// The operation as sentences name it: "Cherry-pick", "Patch application", "Git sequence", "Conflict resolution",
// otherwise the enumerator's name ("Merge", "Bisect", "None").
QString operationName(RepositoryOperation operation);

// The operation's name, " in progress. Finish or abort it before ", the activity and ".".
QString operationInProgress(RepositoryOperation operation, const QString& activity);

} // namespace Orvo::Domain::HistoryText

#pragma once

#include "Domain/Stash/StashEntry.h"

#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// Parses git's stash list printed with "--format=%H%x00%gs%x00%at": per stash one line of the
// stash commit id, the reflog subject and the creation time in Unix seconds, NUL separated.
class StashListParser {
public:
    StashListParser() = delete;

    // The latest time accepted: the end of the year 9999.
    static constexpr qint64 latestSeconds = 253402300799;

    // The entries in git's order (newest first), indexed from 0. Throws FormatException
    // "Invalid stash record." for a line without exactly three fields and "Invalid stash object ID."
    // for a bad id; a time that does not parse or lies beyond the year 9999 becomes the Unix epoch.
    static QList<Domain::StashEntry> parse(const QString& text);
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Infrastructure/Git/Branches/RemoteRefRecord.h"

#include <QString>

namespace Orvo::Infrastructure {

// Reads one line of the remote ref listing: ref name, object id and symbolic target, NUL-separated.
class RemoteRefParser {
public:
    RemoteRefParser() = delete;

    // Trailing carriage returns are ignored. Throws FormatException "Invalid remote ref." unless the line
    // has exactly three NUL-separated parts (empty parts count).
    static RemoteRefRecord parse(const QString& line);
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Infrastructure/Git/Branches/BranchRefRecord.h"

#include <QString>

namespace Orvo::Infrastructure {

// Reads one line of "for-each-ref --format=%(refname)%00%(objectname)%00%(upstream)%00%(symref)%00%(HEAD)".
class BranchRefParser {
public:
    BranchRefParser() = delete;

    // Trailing carriage returns are ignored. Throws FormatException "Invalid branch record." unless the
    // line has exactly five NUL-separated parts (empty parts count).
    static BranchRefRecord parse(const QString& line);
};

} // namespace Orvo::Infrastructure

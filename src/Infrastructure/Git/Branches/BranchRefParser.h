#pragma once

#include "Infrastructure/Git/Branches/BranchRefRecord.h"

#include <QByteArrayView>
#include <QString>

namespace Orvo::Infrastructure {

// Reads one line of "for-each-ref --format=%(refname)%00%(objectname)%00%(upstream)%00%(symref)%00%(HEAD)".
class BranchRefParser {
public:
    BranchRefParser() = delete;

    // A line of git's bytes. Trailing carriage returns are ignored. Throws FormatException "Invalid branch
    // record." unless the line has exactly five NUL-separated parts (empty parts count). Each part is decoded as
    // UTF-8 on its own (invalid bytes replaced), which gives the text the decoded line would have.
    static BranchRefRecord parse(QByteArrayView line);
    // The same for a decoded line.
    static BranchRefRecord parse(const QString& line);
};

} // namespace Orvo::Infrastructure

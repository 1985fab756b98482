#pragma once

#include "Domain/Blame/BlameCommit.h"

#include <QString>

namespace Orvo::Domain {

// One line of a blamed file.
struct BlameLine {
    // The line's number in the blamed file, from 1.
    int number = 0;
    // The line's text without its terminator.
    QString text;
    BlameCommit commit;

    QString toString() const;

    bool operator==(const BlameLine& other) const = default;
};

} // namespace Orvo::Domain

#pragma once

#include "Domain/Blame/BlameCommit.h"

#include <QList>

namespace Orvo::Domain {

// The blame of one file: every line in file order with the commit that last changed it.
struct FileBlame {
    QList<BlameLine> lines;

    // Some line holds a NUL character.
    bool isBinary() const;

    bool operator==(const FileBlame& other) const = default;
};

} // namespace Orvo::Domain

#pragma once

#include <QString>

namespace Orvo::Domain {

// One conflict block of a file, as indexes (from 0) of its marker lines in ConflictDocument::lines().
// Start < mineEnd() <= separator < end; when base >= 0, start < base < separator.
struct ConflictBlock {

    // The start-marker line ("<<<<<<<").
    int start = 0;
    // The ancestor-marker line ("|||||||" with a label), or -1 when the block has none.
    int base = -1;
    // The separator line ("=======").
    int separator = 0;
    // The end-marker line (">>>>>>>").
    int end = 0;

    // The line just after the first side: the ancestor marker when there is one, else the separator.
    int mineEnd() const noexcept { return base >= 0 ? base : separator; }

    QString toString() const;

    bool operator==(const ConflictBlock& other) const = default;
};

} // namespace Orvo::Domain

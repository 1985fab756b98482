#pragma once

#include <QString>

namespace Orvo::Domain {

// One conflict block of a file, as indexes (from 0) of its marker lines in ConflictDocument::lines().
// Start < mineEnd() <= separator < end; when base >= 0, start < base < separator.
class ConflictBlock {
public:
    ConflictBlock() = default;
    ConflictBlock(int start, int base, int separator, int end)
        : start_(start)
        , base_(base)
        , separator_(separator)
        , end_(end)
    {
    }

    // The start-marker line ("<<<<<<<").
    int start() const noexcept { return start_; }
    // The ancestor-marker line ("|||||||" with a label), or -1 when the block has none.
    int base() const noexcept { return base_; }
    // The separator line ("=======").
    int separator() const noexcept { return separator_; }
    // The end-marker line (">>>>>>>").
    int end() const noexcept { return end_; }

    // The line just after the first side: the ancestor marker when there is one, else the separator.
    int mineEnd() const noexcept { return base_ >= 0 ? base_ : separator_; }

    QString toString() const;

    bool operator==(const ConflictBlock& other) const = default;

private:
    int start_ = 0;
    int base_ = -1;
    int separator_ = 0;
    int end_ = 0;
};

} // namespace Orvo::Domain

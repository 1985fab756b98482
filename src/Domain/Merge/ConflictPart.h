#pragma once

#include "Domain/Merge/ConflictLine.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// One piece of the conflict view: either a few context lines of the file or one conflict block with its two sides.
struct ConflictPart {

    // The context lines of a context part; empty for a block part.
    QList<ConflictLine> lines;
    // Some lines of the file are hidden between the previous part and this one.
    bool gapBefore = false;
    // Index of the block in ConflictDocument::blocks(), or -1 for a context part.
    int block = -1;
    // "Conflict 1 of 3" for a block part; empty for a context part.
    QString title;
    // The first side's lines; absent for a context part.
    std::optional<QList<ConflictLine>> mine;
    // The second side's lines; absent for a context part.
    std::optional<QList<ConflictLine>> theirs;

    // A context part: the given lines, no block, no title, no sides.
    static ConflictPart context(QList<ConflictLine> lines, bool gapBefore)
    {
        return ConflictPart { .lines = std::move(lines), .gapBefore = gapBefore, .block = -1 };
    }

    bool isBlock() const noexcept { return block >= 0; }

    QString toString() const;

    bool operator==(const ConflictPart& other) const = default;
};

} // namespace Orvo::Domain

#pragma once

#include "Domain/Diff/DisplayLines.h"

#include <QList>

#include <optional>

namespace Orvo::Domain::DiffBlocks {

// A change block: a maximal run of consecutive added and removed rows, first and last row inclusive.
struct Block {
    int start = 0;
    int end = 0;
    bool operator==(const Block& other) const = default;
};

// The change block around a row; none when the row is outside the lines or is not a change.
std::optional<Block> at(const DisplayLines& lines, int row);

// The chosen rows are exactly one whole change block, in any order and without repeats.
bool isWhole(const DisplayLines& lines, const QList<int>& rows);

} // namespace Orvo::Domain::DiffBlocks

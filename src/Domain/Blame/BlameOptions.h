#pragma once

namespace Orvo::Domain {

// How the blame view asks for a blame.
struct BlameOptions {
    // Changes in white space only do not count ("-w").
    bool ignoreWhitespace = false;
    // Lines moved or copied from other files keep their origin ("-C").
    bool detectMoves = false;

    bool operator==(const BlameOptions& other) const = default;
};

} // namespace Orvo::Domain

#pragma once

#include <QString>

namespace Orvo::Domain {

// Bytes of a working file that git keeps nowhere else: neither the path's index entry nor the version a write would
// put there holds them.
struct UnkeptWork {
    // Whether the working file holds such bytes.
    bool present = false;
    // Their blob id as git would store them for the path; empty when there are none.
    QString blobId;

    bool operator==(const UnkeptWork& other) const = default;
};

} // namespace Orvo::Domain

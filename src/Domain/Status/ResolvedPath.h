#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/Resolution.h"

namespace Orvo::Domain {

// A path whose conflict was resolved during the running operation, and how.
struct ResolvedPath {

    GitPath path;
    Resolution how = Resolution::Automatic;
    // The staged content still contains a conflict start marker.
    bool hasMarkers = false;
    // Git kept both sides, so the conflict can be put back.
    bool reopens = false;

    QString toString() const;

    bool operator==(const ResolvedPath& other) const = default;
};

} // namespace Orvo::Domain

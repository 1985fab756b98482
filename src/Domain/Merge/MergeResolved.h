#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/Resolution.h"

#include <optional>

namespace Orvo::Domain {

// A file of the running operation that is no longer in conflict.
struct MergeResolved {

    GitPath path;
    Resolution how = Resolution::Automatic;
    // The staged result still holds a conflict start marker.
    bool hasMarkers = false;
    // The staged row of the path.
    std::optional<FileStatus> staged;
    // Git kept both sides, so the conflict can be put back.
    bool reopens = false;

    bool canReopen() const noexcept { return how != Resolution::Automatic && reopens; }
    // Reopening would replace the user's own edit: the staged result is neither side, or the working file was
    // changed after it was staged.
    bool reopenReplacesEdits() const noexcept { return how == Resolution::Edited || (staged && staged->isUnstaged()); }

    QString toString() const;

    bool operator==(const MergeResolved& other) const = default;
};

} // namespace Orvo::Domain

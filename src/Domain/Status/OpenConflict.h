#pragma once

#include "Domain/Paths/GitPath.h"

#include <optional>

namespace Orvo::Domain {

// A path still in conflict, with the conflict blocks left in its working file when they were counted.
struct OpenConflict {

    GitPath path;
    std::optional<int> blocks;

    QString toString() const;

    bool operator==(const OpenConflict& other) const = default;
};

} // namespace Orvo::Domain

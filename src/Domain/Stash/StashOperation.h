#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// A stash write chosen in the stash dialog.
struct StashOperation {
    // The message for a new stash.
    QString message;
    bool includeUntracked = false;
    // The stash commit to apply or drop.
    std::optional<QString> id;

    QString toString() const;

    bool operator==(const StashOperation& other) const = default;
};

} // namespace Orvo::Domain

#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The remote the current branch synchronises with, as git's configuration describes it.
struct SyncRemote {

    QString name;
    std::optional<QString> fetchAddress;
    std::optional<QString> pushAddress;
    // Identifies the remote's configuration as it was read.
    std::optional<QString> configurationId;
    // Why this remote cannot be synchronised; the empty text when it can.
    QString limitation;

    QString toString() const;

    bool operator==(const SyncRemote& other) const = default;
};

} // namespace Orvo::Domain

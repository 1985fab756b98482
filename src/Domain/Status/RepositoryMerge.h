#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// What git's state files say about a pending merge.
struct RepositoryMerge {
    // The commit being merged in (MERGE_HEAD).
    std::optional<QString> incomingHead;
    // HEAD when the merge started (ORIG_HEAD).
    std::optional<QString> originalHead;
    // The prepared merge message.
    std::optional<QString> message;
    // Fingerprint of git's merge state files.
    std::optional<QString> fingerprint;
    // Why this merge cannot be finished here; the empty text when it can.
    std::optional<QString> limitation;

    QString toString() const;

    bool operator==(const RepositoryMerge& other) const = default;
};

} // namespace Orvo::Domain

#pragma once

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// What HEAD points at.
struct HeadPair {
    // The commit id of HEAD; nothing on an unborn branch.
    std::optional<QString> head;
    // The current local branch without "refs/heads/"; nothing when HEAD is detached.
    std::optional<QString> branch;

    bool operator==(const HeadPair& other) const = default;
};

} // namespace Orvo::Infrastructure

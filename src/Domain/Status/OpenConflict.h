#pragma once

#include "Domain/Paths/GitPath.h"

#include <optional>

namespace Orvo::Domain {

// A path still in conflict, with the conflict blocks left in its working file when they were counted.
class OpenConflict {
public:
    OpenConflict() = default;
    OpenConflict(GitPath path, std::optional<int> blocks)
        : path_(std::move(path))
        , blocks_(blocks)
    {
    }

    const GitPath& path() const noexcept { return path_; }
    const std::optional<int>& blocks() const noexcept { return blocks_; }

    OpenConflict withPath(GitPath path) const { return OpenConflict(std::move(path), blocks_); }
    OpenConflict withBlocks(std::optional<int> blocks) const { return OpenConflict(path_, blocks); }

    QString toString() const;

    bool operator==(const OpenConflict& other) const = default;

private:
    GitPath path_;
    std::optional<int> blocks_;
};

} // namespace Orvo::Domain

#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Status/Resolution.h"

#include <optional>

namespace Orvo::Domain {

// A file of the running operation that is no longer in conflict.
class MergeResolved {
public:
    MergeResolved() = default;
    MergeResolved(GitPath path, Resolution how, bool hasMarkers, std::optional<FileStatus> staged, bool reopens)
        : path_(std::move(path))
        , how_(how)
        , hasMarkers_(hasMarkers)
        , staged_(std::move(staged))
        , reopens_(reopens)
    {
    }

    const GitPath& path() const noexcept { return path_; }
    Resolution how() const noexcept { return how_; }
    // The staged result still holds a conflict start marker.
    bool hasMarkers() const noexcept { return hasMarkers_; }
    // The staged row of the path.
    const std::optional<FileStatus>& staged() const noexcept { return staged_; }
    // Git kept both sides, so the conflict can be put back.
    bool reopens() const noexcept { return reopens_; }

    MergeResolved withPath(GitPath value) const;
    MergeResolved withHow(Resolution value) const;
    MergeResolved withHasMarkers(bool value) const;
    MergeResolved withStaged(std::optional<FileStatus> value) const;
    MergeResolved withReopens(bool value) const;

    bool canReopen() const noexcept { return how_ != Resolution::Automatic && reopens_; }

    QString toString() const;

    bool operator==(const MergeResolved& other) const = default;

private:
    GitPath path_;
    Resolution how_ = Resolution::Automatic;
    bool hasMarkers_ = false;
    std::optional<FileStatus> staged_;
    bool reopens_ = false;
};

} // namespace Orvo::Domain

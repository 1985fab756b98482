#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/Resolution.h"

namespace Orvo::Domain {

// A path whose conflict was resolved during the running operation, and how.
class ResolvedPath {
public:
    ResolvedPath() = default;
    ResolvedPath(GitPath path, Resolution how, bool hasMarkers, bool reopens)
        : path_(std::move(path))
        , how_(how)
        , hasMarkers_(hasMarkers)
        , reopens_(reopens)
    {
    }

    const GitPath& path() const noexcept { return path_; }
    Resolution how() const noexcept { return how_; }
    // The staged content still contains a conflict start marker.
    bool hasMarkers() const noexcept { return hasMarkers_; }
    // Git kept both sides, so the conflict can be put back.
    bool reopens() const noexcept { return reopens_; }

    ResolvedPath withPath(GitPath path) const { return ResolvedPath(std::move(path), how_, hasMarkers_, reopens_); }
    ResolvedPath withHow(Resolution how) const { return ResolvedPath(path_, how, hasMarkers_, reopens_); }
    ResolvedPath withHasMarkers(bool value) const { return ResolvedPath(path_, how_, value, reopens_); }
    ResolvedPath withReopens(bool value) const { return ResolvedPath(path_, how_, hasMarkers_, value); }

    QString toString() const;

    bool operator==(const ResolvedPath& other) const = default;

private:
    GitPath path_;
    Resolution how_ = Resolution::Automatic;
    bool hasMarkers_ = false;
    bool reopens_ = false;
};

} // namespace Orvo::Domain

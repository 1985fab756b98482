#include "Domain/Merge/MergeResolved.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

MergeResolved MergeResolved::withPath(GitPath value) const
{
    return MergeResolved(std::move(value), how_, hasMarkers_, staged_, reopens_);
}

MergeResolved MergeResolved::withHow(Resolution value) const
{
    return MergeResolved(path_, value, hasMarkers_, staged_, reopens_);
}

MergeResolved MergeResolved::withHasMarkers(bool value) const
{
    return MergeResolved(path_, how_, value, staged_, reopens_);
}

MergeResolved MergeResolved::withStaged(std::optional<FileStatus> value) const
{
    return MergeResolved(path_, how_, hasMarkers_, std::move(value), reopens_);
}

MergeResolved MergeResolved::withReopens(bool value) const
{
    return MergeResolved(path_, how_, hasMarkers_, staged_, value);
}

QString MergeResolved::toString() const
{
    return RecordText(QStringLiteral("MergeResolved"))
        .add("Path", path_)
        .add("How", resolutionName(how_))
        .add("HasMarkers", hasMarkers_)
        .add("Staged", staged_)
        .add("Reopens", reopens_)
        .add("CanReopen", canReopen())
        .text();
}

} // namespace Orvo::Domain

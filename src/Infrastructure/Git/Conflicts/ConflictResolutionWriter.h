#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Conflicts/ConflictMarkerSizes.h"
#include "Infrastructure/Git/Conflicts/MergeResolutionReader.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Guards the steps that end a merge, rebase or pick: none may go on while a file is conflicted or a resolved file
// still holds conflict markers; and no conflicted file is marked as resolved while its working file still holds a
// marker block. Stateless after construction.
class ConflictResolutionWriter {
public:
    ConflictResolutionWriter(MergeResolutionReader resolutions, ConflictMarkerSizes markerSizes);

    // The sentence refusing to mark the chosen files as resolved: the first chosen path that is conflicted in the
    // write state and whose working file could be read and still has a marker block (read with the path's
    // conflict-marker-size, else 7); nothing otherwise.
    std::optional<QString> refuseMarkers(const QList<Domain::GitPath>& paths, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // The sentence that blocks the step: blockedSentence while any row is conflicted, the markers-left sentence
    // with actionWord while resolved files hold markers, otherwise nothing.
    std::optional<QString> stillBlocked(const Domain::RepositorySnapshot& state, const QString& blockedSentence,
        const QString& actionWord, const Domain::CancellationToken& token) const;

private:
    // The escaped display paths, joined by ", ", of the files resolved during the running operation that still
    // hold conflict markers; nothing without the other side's ref or without such files.
    std::optional<QString> markersLeft(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    MergeResolutionReader resolutions_;
    ConflictMarkerSizes markerSizes_;
};

} // namespace Orvo::Infrastructure

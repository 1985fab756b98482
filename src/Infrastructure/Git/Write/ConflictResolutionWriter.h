#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Read/MergeResolutionReader.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Guards the steps that end a merge, rebase or pick: none may go on while a file is conflicted or a resolved file
// still holds conflict markers. Stateless after construction.
class ConflictResolutionWriter {
public:
    explicit ConflictResolutionWriter(MergeResolutionReader resolutions);

    // The escaped display paths, joined by ", ", of the files resolved during the running operation that still
    // hold conflict markers; nothing without the other side's ref or without such files.
    std::optional<QString> markersLeft(
        const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token) const;

    // The sentence that blocks the step: blockedSentence while any row is conflicted, the markers-left sentence
    // with actionWord while resolved files hold markers, otherwise nothing.
    std::optional<QString> stillBlocked(const Domain::RepositorySnapshot& state, const QString& blockedSentence,
        const QString& actionWord, const Domain::CancellationToken& token) const;

private:
    MergeResolutionReader resolutions_;
};

} // namespace Orvo::Infrastructure

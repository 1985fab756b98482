#pragma once

#include "Domain/Status/RepositoryMerge.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/State/RootRefs.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Turns git's merge state files ("MERGE_HEAD", "ORIG_HEAD", "MERGE_MSG", "MERGE_MODE",
// "MERGE_AUTOSTASH") into the snapshot's merge record, with a fingerprint over everything read.
class MergeMetadataReader {
public:
    MergeMetadataReader() = delete;

    // The merge in progress, or nothing when the git directory has no "MERGE_HEAD". "ORIG_HEAD"
    // and "MERGE_AUTOSTASH" come from the root refs read for the same state. Nothing is caught:
    // an I/O error (such as a state file that vanished after it was seen) or a cancellation
    // propagates. An empty git directory throws ArgumentException.
    static std::optional<Domain::RepositoryMerge> read(
        const QString& gitDirectory, const RootRefs& rootRefs, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure

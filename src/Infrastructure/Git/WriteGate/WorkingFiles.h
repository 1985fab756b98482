#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

namespace Orvo::Infrastructure::WorkingFiles {

// Whether a fresh status of the working tree lists the same changed paths, with the same two state characters, as
// the write state did. A switch that git stopped after it had written some files but before it moved HEAD leaves
// HEAD as it was: only this read tells that case from one where nothing changed.
bool asFound(
    const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token);

// Puts back the index and the working files of a switch from the write state's commit to the target that git
// stopped after it had written some files (or the index too) but before it moved HEAD. Git replaces only files that
// match the index, so every index entry the switch changes and the user had not changed is set back to the write
// state's commit, every such file is written again from the index, and a file the target adds is removed where it
// holds the target's content or a beginning of it. The user's own changed paths are never touched. Whether the
// working files now read as the write state found them.
bool putBack(const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const QString& target,
    const Domain::CancellationToken& token);

} // namespace Orvo::Infrastructure::WorkingFiles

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

// Puts back the working files of a switch from the write state's commit to the target that git stopped after it had
// written some files but before it wrote the index or moved HEAD. Git replaces only files that match the index, so
// every file the switch changes and the user had not changed is written again from the index, and a file the target
// adds is removed where it holds exactly the target's content. The user's own changed paths are never touched, and
// nothing is done unless the index still holds the write state's commit for every path the switch changes. Whether
// the working files now read as the write state found them.
bool putBack(const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const QString& target,
    const Domain::CancellationToken& token);

} // namespace Orvo::Infrastructure::WorkingFiles

#pragma once

#include "Domain/Paths/GitPath.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/WriteGate/WriteCommandRunner.h"

#include <QList>

namespace Orvo::Infrastructure::WorkingFiles {

// Whether a fresh status of the working tree lists the same changed paths, with the same two state characters, as
// the write state did. A switch that git stopped after it had written some files but before it moved HEAD leaves
// HEAD as it was: only this read tells that case from one where nothing changed.
bool asFound(
    const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token);

// The paths whose row in a fresh status of the working tree differs from the write state's (or that the write
// state lists and the fresh status does not), each once.
QList<Domain::GitPath> changedSince(
    const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const Domain::CancellationToken& token);

// What a put-back did, and what the fresh read after it found.
struct PutBack {
    // The files git had written that were put back as the write state's commit has them.
    QList<Domain::GitPath> restored;
    // The paths whose status still differs from the write state's: files holding what git would not have written
    // there (someone else's), left as they are, and anything a step of the put-back could not set back.
    QList<Domain::GitPath> left;

    // The working files read as the write state found them.
    bool asFound() const noexcept { return left.isEmpty(); }
};

// Puts back the index and the working files of a switch, checkout or merge from the write state's commit to the
// target that git ended before it moved HEAD. Only what git itself wrote is touched: a path the target changes, adds
// or removes, that the user had not changed, is put back when its working file holds exactly the target's entry (blob
// id with the path's clean filters, and the executable bit where only the mode changes; a new file git added is then
// removed) and, once git had begun writing (it was cut short, or some file holds exactly the target's entry), when it
// is missing where the write state's commit has it, or holds a beginning of the target's blob (git removes or empties
// a file before it fills it). Any other content (an edit made meanwhile, a file no commit has) is not git's, so it
// stays as it is and is named among the paths left. cutShort: git was stopped by us or ended by a signal, so it may
// have begun writing without finishing any file.
PutBack putBack(const WriteCommandRunner& runner, const Domain::RepositorySnapshot& state, const QString& target,
    bool cutShort, const Domain::CancellationToken& token);

// The working files left and those put back, one list each after its heading (leftHeading, then "Working files put
// back as they were:"), at most 20 paths a list and then "… and N more"; the empty text when both are empty.
QString describe(const PutBack& putBack, const QString& leftHeading);

} // namespace Orvo::Infrastructure::WorkingFiles

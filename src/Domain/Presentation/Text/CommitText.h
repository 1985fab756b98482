#pragma once

#include "Domain/Status/CommitSigning.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QString>

namespace Orvo::Domain::CommitText {

// The most message characters the details panel shows.
inline constexpr qsizetype messageDisplayLimit = 16384;

// "Showing up to 10,000 changed files. This commit may contain more files.": the notice of a commit whose
// file list stopped at its limit.
const QString& filesLimited();

// The full message, or its first 16,384 characters and a line saying the display was cut.
QString message(const QString& fullMessage);

// The composer's warning that amending a commit already on the upstream needs a forced push.
QString amendPushed(const QString& upstream);

// The composer's author line; without a snapshot, the identity is not available.
QString author(const RepositorySnapshot* snapshot);
// The composer's committer line: empty unless the committer is missing or differs from the author.
QString committer(const RepositorySnapshot* snapshot);
// How commits are signed; empty when they are not.
QString signing(CommitSigning signing);

// The stage and unstage buttons for the number of selected rows.
QString stageAction(int selected);
QString unstageAction(int selected);

} // namespace Orvo::Domain::CommitText

#pragma once

#include "Domain/Status/FileStatus.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace Orvo::Domain::StatusText {

// The wording of the status list: a row's one-character code, its description and original path (staged: the
// staged side, else the working-tree side), and the one-line summary of the status bar.
QString code(const FileStatus& row, bool staged);
QString description(const FileStatus& row, bool staged);
// The word of a state character: "Modified" for 'M', "Changed" for one git does not document.
QString word(QChar state);
// The escaped original path, or "—".
QString originalPath(const FileStatus& row);
// "Working tree clean", or the staged and unstaged counts and the conflicts.
QString line(const RepositorySnapshot& snapshot);

} // namespace Orvo::Domain::StatusText

namespace Orvo::Domain::SubmoduleText {

// The notice that submodules are not at the commits the branch records.
QString notAtRecorded(const QStringList& paths);
// The notice that submodules the branch records were never initialised here (nothing is checked out in them).
QString notInitialised(const QStringList& paths);
// The notice for the submodules an update would change: those moved from their commits, then those not initialised;
// empty when there are none.
QString toUpdate(const QStringList& moved, const QStringList& notInitialisedPaths);
// The refusal of a submodule update in a moved or unsupported repository.
QString updateRefused();

} // namespace Orvo::Domain::SubmoduleText

#pragma once

#include "Domain/Diff/DisplayLines.h"
#include "Domain/Diff/PatchAction.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Status/FileStatus.h"

#include <QList>
#include <QString>

namespace Orvo::Domain::HunkPatch {

// A partial patch can be made for the file on that side: not in conflict, modified on that side, and a
// path that can be written into the patch headers without quoting (valid UTF-8, no control character,
// double quote or backslash).
bool fits(const FileStatus& file, bool staged);

// The patch that carries the chosen rows of the display lines to git: applied forward to the index for
// Stage, reversed to the index for Unstage and reversed to the working tree for Discard. The patch opens with
// git's own header line ("diff --git a/<path> b/<path>"), so git takes the path whole, also when it ends in
// text that looks like a timestamp, before the "---" and "+++" lines. Chosen rows in
// different hunks (with a separator row between them) are written as one hunk each, every later hunk's
// start shifted by the lines the earlier ones add or remove. Throws ArgumentException, before anything is
// written, when no chosen row is an added or removed line.
QString forRows(const DisplayLines& lines, const QList<int>& rows, const GitPath& path, PatchAction action);

} // namespace Orvo::Domain::HunkPatch

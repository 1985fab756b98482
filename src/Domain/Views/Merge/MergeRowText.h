#pragma once

#include <QList>
#include <QString>

namespace Orvo::Domain {

struct ConflictSide;
struct ConflictSides;
class GitPath;
struct MergeConflict;
struct MergeResolved;

} // namespace Orvo::Domain

// The sentences of conflicted and resolved rows; the other merge sentences are in Text/MergeText.h.
namespace Orvo::Domain::MergeText {

// The detail line of a conflicted file ("Conflict · 3 blocks left · mine = main · theirs = feature").
QString conflictLine(const MergeConflict& conflict, const ConflictSides& sides);

// What each choice does for a file that one side or both deleted.
QString deletionChoice(const MergeConflict& conflict, const ConflictSides& sides);

// The short tag of a resolved row ("mine", "edited", "auto", "markers left").
QString tag(const MergeResolved& resolved, const ConflictSides& sides);

// The title of a resolved row ("Resolved · kept mine").
QString resolvedTitle(const MergeResolved& resolved, const ConflictSides& sides);

// What the resolution of a resolved row means and what its diff shows.
QString resolvedLine(const MergeResolved& resolved, const ConflictSides& sides);

// The warning about staged files that still contain conflict markers; empty without such files.
QString markersText(const QList<MergeResolved>& files);

// "Bring the conflict back in " + path + "? ..."
QString reopenQuestion(const MergeResolved& resolved);

// The question before a whole-file side replaces the user's own edits: "Use mine for all of " + path + "? The blocks
// you chose and the edits you made in this file are replaced by mine. A copy of your version is kept."
QString useSideQuestion(const GitPath& path, const ConflictSide& side);

} // namespace Orvo::Domain::MergeText

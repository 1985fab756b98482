#pragma once

#include <QString>

namespace Orvo::Domain::MergeText {

// The most bytes of a conflicted file that the conflict view reads as text.
inline constexpr qint64 conflictTextLimit = 2097152;

// "This file is larger than 2 MB. Use a side, the editor or the merge tool.": shown for a conflicted file longer
// than conflictTextLimit.
const QString& tooLarge();

// "Take " + side word + " for the whole file, and stage it".
QString useSideTip(const QString& sideWord);

// Shown in place of the text of a conflicted submodule: each side records a commit, not a file.
const QString& submoduleConflict();

// Shown in place of the text of a conflicted file whose path git cannot be given as text.
const QString& nonUtf8Path();

} // namespace Orvo::Domain::MergeText

#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

} // namespace Orvo::Domain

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

// Why a merge in progress cannot be continued here; the empty text without a snapshot or a merge.
QString unsupported(const RepositorySnapshot* snapshot);

// "3 blocks", "no blocks left", or the empty text when the blocks were not counted.
QString blocks(const std::optional<int>& count);

// Results of the push and switch-back steps that can follow a merge.
QString pushed(const QString& branch);
QString notPushed(const QString& branch, const std::optional<QString>& reason);
QString switchedBack(const QString& branch);
QString notSwitchedBack(const QString& branch, const std::optional<QString>& reason);
QString staysForConflicts(const QString& branch);

} // namespace Orvo::Domain::MergeText

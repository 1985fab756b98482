#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain::RevertText {

// "Revert commit " + the 7-character short id + "?".
QString title(const QString& commitId);
// The dialog's question; a detached HEAD reads "the current commit".
QString question(const std::optional<QString>& branch, const QString& subject);
// A revert that changes nothing.
QString alreadyUndone(const QString& commit);
QString reverted(const QString& commit, const QString& newCommit);
// The refusal for a commit with more than one parent.
QString mergeCommit();
// A revert stopped at conflicted files.
QString stopped(const QString& commit, int conflictedFiles);

} // namespace Orvo::Domain::RevertText

#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain::CherryPickText {

// "Cherry-pick commit " + the 7-character short id + "?".
QString title(const QString& commitId);
// The dialog's question; a detached HEAD reads "the current commit".
QString question(const std::optional<QString>& branch, const QString& subject);
// The refusal for a commit the branch already holds.
QString alreadyOnBranch(const QString& shortId, const std::optional<QString>& branch);
QString nothingToApply(const QString& commit);
QString picked(const QString& commit, const QString& newCommit);
// The refusal for a commit with more than one parent.
QString mergeCommit();
// A cherry-pick stopped at conflicted files.
QString stopped(const QString& commit, int conflictedFiles);

} // namespace Orvo::Domain::CherryPickText

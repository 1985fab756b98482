#pragma once

#include <QString>

// Saving, restoring and undoing one file's version. Paths are display texts; commit ids are shown shortened to
// 7 characters.
namespace Orvo::Domain::FileVersionText {

QString saved(const QString& path, const QString& commitId, const QString& destination);
QString notSaved(const QString& path);
QString restored(const QString& path, const QString& commitId);
// The refusal to restore over changed files; paths joined by ", ".
QString filesInTheWay(const QString& paths);
QString reverted(const QString& path, const QString& commitId);
// The working file already has the commit's content.
QString alreadyRestored(const QString& path, const QString& commitId);
const QString& notRestored();
// A path of the file to undo is a folder in the working tree now.
QString folderNow(const QString& path);
const QString& commitToUndoGone();
// The commit only changed the executable bit, which core.fileMode false keeps out of the working tree.
QString onlyExecutableBit(const QString& commitId, const QString& path);
const QString& changedInTheSameLines();
QString changesGone(const QString& path, const QString& commitId);
// The confirmation before restoring over uncommitted changes.
QString restoreQuestion(const QString& path, const QString& commitId);

} // namespace Orvo::Domain::FileVersionText

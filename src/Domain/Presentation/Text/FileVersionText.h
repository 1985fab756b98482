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
// The confirmation before restoring over uncommitted changes.
QString restoreQuestion(const QString& path, const QString& commitId);

} // namespace Orvo::Domain::FileVersionText

#pragma once

#include <QString>

namespace Orvo::Domain::IgnoreText {

// "All " + pattern + " files" ("All *.log files").
QString all(const QString& pattern);

// The pattern was added and git no longer lists the file.
QString ignored(const QString& pattern);
// The pattern was added, but a .gitignore further down lets the file in again.
QString addedButListed(const QString& pattern);
// The pattern was a line of .gitignore already, and git still lists the file.
const QString& alreadyListed();
// The repository's .gitignore, or a folder on its way, is a symbolic link.
const QString& linked();

} // namespace Orvo::Domain::IgnoreText

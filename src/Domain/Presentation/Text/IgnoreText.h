#pragma once

#include <QString>

namespace Orvo::Domain::IgnoreText {

// "All " + pattern + " files" ("All *.log files").
QString all(const QString& pattern);

// The pattern was added and git no longer lists the file.
QString ignored(const QString& pattern);
// The pattern was added, but a .gitignore further down lets the file in again.
QString addedButListed(const QString& pattern);

} // namespace Orvo::Domain::IgnoreText

#pragma once

#include <QString>

namespace Orvo::Domain::SystemErrors {

// The operating system's own words for an errno value.
QString text(int error);

// Throws what an errno value met while working on a path stands for: AccessDeniedException
// for EACCES and EPERM, IOException otherwise ("Could not find file ..." for ENOENT). The
// general message is `failure`, with %1 the path and %2 the operating system's words.
[[noreturn]] void throwForPath(
    int error, const QString& path, const QString& failure = QStringLiteral("Could not read '%1': %2."));

} // namespace Orvo::Domain::SystemErrors

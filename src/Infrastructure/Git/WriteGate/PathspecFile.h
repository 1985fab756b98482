#pragma once

#include <QString>

namespace Orvo::Infrastructure::PathspecFile {

// The arguments by which git reads its paths from standard input, each ended by a 0 byte (the bytes of
// WriteCommandRunner::encodePaths), so that no path reaches the command line.
inline const QString fromStandardInput = QStringLiteral("--pathspec-from-file=-");
inline const QString nulSeparated = QStringLiteral("--pathspec-file-nul");

} // namespace Orvo::Infrastructure::PathspecFile

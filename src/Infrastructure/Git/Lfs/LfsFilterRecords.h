#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>

namespace Orvo::Infrastructure {

class GitOutputStream;

// Finds the index paths that git routes through the Git LFS filter: the index listing becomes the
// input of the attribute query, whose answers are then counted. Both read git's output as it arrives
// through a GitRecordStream, so a record over its limit throws GitOutputLimitException and an output
// ending inside a record throws FormatException "Incomplete Git record.".
class LfsFilterRecords {
public:
    LfsFilterRecords() = delete;

    // Reads the output of "ls-files --stage -z" and returns every path, each followed by a NUL byte,
    // as standard input for "check-attr --stdin -z". An empty index gives an empty array. A record
    // without a tab throws FormatException "Invalid path record.".
    static QByteArray paths(GitOutputStream& output, const Domain::CancellationToken& token);

    // Reads the output of "check-attr -z ... filter" (path, attribute and value per record) and counts
    // the records whose value is exactly "lfs".
    static int countLfs(GitOutputStream& output, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure

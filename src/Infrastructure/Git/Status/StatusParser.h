#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Status/StatusRecords.h"

#include <QByteArray>

namespace Orvo::Infrastructure {

class GitRecordStream;

// Reads the output of `git status --porcelain=v2 -z`. Paths keep git's bytes exactly; only the
// header values are decoded as text. Malformed output throws FormatException with a fixed sentence;
// a row without a path (git prints one for a damaged index) is malformed.
class StatusParser {
public:
    StatusParser() = delete;

    // The records of a complete output; one that does not end with NUL fails with "Missing NUL
    // terminator.".
    static StatusRecords parse(const QByteArray& output);

    // The records read from git's output as it arrives, one record at a time, so that only the rows
    // are kept however long the output is. Fails as parse() does, with "Incomplete Git record." for
    // output whose last record has no NUL, GitOutputLimitException for a record over the stream's
    // limit and OperationCanceledException when the token is cancelled.
    static StatusRecords parse(GitRecordStream& records, const Domain::CancellationToken& token);
};

} // namespace Orvo::Infrastructure

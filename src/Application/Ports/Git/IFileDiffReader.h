#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Merge/ConflictText.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

namespace Orvo::Application {

// Reads what the status page shows for one row of the working-tree status.
class IFileDiffReader {
public:
    virtual ~IFileDiffReader() = default;

    // The diff of the row under the repository root: staged selects HEAD against the index, otherwise the
    // index against the working tree; preview asks for a bounded look at a file over the size limits. A
    // condition that prevents a text diff is an unavailable diff with its sentence, never a failure. Fails
    // with GitCommandException, a format error, TimeoutException after 15 seconds, or the caller's
    // cancellation.
    virtual QCoro::Task<Domain::FileDiff> readAsync(
        QString root, Domain::FileStatus row, bool staged, bool preview, Domain::CancellationToken token)
        = 0;

    // The text, marker size and readability of a conflicted working file.
    virtual QCoro::Task<Domain::ConflictText> readConflictAsync(
        QString root, Domain::FileStatus row, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application

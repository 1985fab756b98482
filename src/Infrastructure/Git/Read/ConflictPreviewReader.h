#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Read/BlobPreviewReader.h"

#include <QString>

namespace Orvo::Infrastructure {

// A bounded preview of a conflicted working file for the diff pane, in place of a diff.
class ConflictPreviewReader {
public:
    static constexpr qint64 previewLimit = 65536;

    explicit ConflictPreviewReader(BlobPreviewReader blobs);

    // The first 64 KiB of the working file at fullPath as a preview with the conflicted-file notice, or an
    // unavailable diff when the file is gone. Throws IOException when the file cannot be read (a symbolic link or
    // anything but a regular file included), OperationCanceledException when cancelled.
    Domain::FileDiff read(
        const Domain::FileStatus& row, const QString& fullPath, const Domain::CancellationToken& token) const;

    static QString deletedMessage();

private:
    BlobPreviewReader blobs_;
};

} // namespace Orvo::Infrastructure

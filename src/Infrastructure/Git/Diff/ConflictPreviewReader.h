#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Status/FileStatus.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Diff/BlobPreviewReader.h"

#include <QString>

namespace Orvo::Infrastructure {

// A bounded preview of a conflicted working file for the diff pane, in place of a diff.
class ConflictPreviewReader {
public:
    static constexpr qint64 previewLimit = 65536;

    explicit ConflictPreviewReader(BlobPreviewReader blobs);

    // The first 64 KiB of the row's working file under the working-tree root as a preview with the
    // conflicted-file notice. Without metadata or lines instead: the link sentence when the file or a folder on
    // its way is a symbolic link (its target is not read), the deleted-file sentence when the file is gone, and
    // the non-UTF-8 sentence for a path that cannot be named as text. Throws IOException "Path outside
    // repository." for a path that leaves the working tree, IOException when the file cannot be read (anything
    // but a regular file included), OperationCanceledException when cancelled.
    Domain::FileDiff read(
        const QString& root, const Domain::FileStatus& row, const Domain::CancellationToken& token) const;

    static QString deletedMessage();
    static QString nonUtf8PathMessage();

private:
    BlobPreviewReader blobs_;
};

} // namespace Orvo::Infrastructure

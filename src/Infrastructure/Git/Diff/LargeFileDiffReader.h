#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Diff/BlobPreviewReader.h"

#include <QList>
#include <QString>

namespace Orvo::Infrastructure {

// The diff of one file over the size limit: the offer of a preview, or, when asked, a bounded preview
// of the working file or of the stored object. Holds only its blob reader.
class LargeFileDiffReader {
public:
    // The most bytes a preview reads.
    static constexpr qint64 previewBytes = 65536;

    explicit LargeFileDiffReader(BlobPreviewReader reader);

    // Without preview the offer. With preview the working file when the row is unstaged and a regular
    // file is there (a symbolic link is previewed from its stored object), else the stored object: the
    // new object of the last entry that has one, else the old object of the first entry that has one;
    // with no object at all an unavailable diff.
    Domain::FileDiff read(const QString& root, const QString& fullPath, bool staged, bool preview,
        const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token) const;

    static const QString& noLongerAvailableMessage();

private:
    BlobPreviewReader reader_;
};

} // namespace Orvo::Infrastructure

/*
 * Answers for a file too large to diff without loading it whole. Without preview it returns the
 * offer and reads nothing; with preview it picks one source, the working file or a stored object
 * found through the metadata, reads at most previewBytes from it and lets ContentPreview build the
 * diff.
 */
#include "Infrastructure/Git/Diff/LargeFileDiffReader.h"

#include "Infrastructure/Git/Diff/ContentPreview.h"

#include <QFileInfo>

#include <optional>

namespace Orvo::Infrastructure {

namespace {

std::optional<QString> shownObject(const QList<Domain::FileDiffMetadata>& metadata)
{
    // Searched from the back, so that with two entries that both have a new object the later one
    // is shown. Old objects count only when no entry has a new one, as for a deletion.
    for (auto entry = metadata.crbegin(); entry != metadata.crend(); ++entry) {
        if (entry->hasNewObject())
            return entry->newObject;
    }
    for (const Domain::FileDiffMetadata& entry : metadata) {
        if (entry.hasOldObject())
            return entry.oldObject;
    }
    return std::nullopt;
}

bool isWorkingFile(const QString& fullPath)
{
    const QFileInfo file(fullPath);
    // isFile() follows a link to its target, so the link test is needed to keep the target's
    // content from being shown as the link's.
    return !file.isSymLink() && file.isFile();
}

} // namespace

LargeFileDiffReader::LargeFileDiffReader(BlobPreviewReader reader)
    : reader_(std::move(reader))
{
}

Domain::FileDiff LargeFileDiffReader::read(const QString& root, const QString& fullPath, bool staged, bool preview,
    const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token) const
{
    if (!preview)
        return ContentPreview::offer(metadata);
    QByteArray bytes;
    if (staged || !isWorkingFile(fullPath)) {
        const std::optional<QString> id = shownObject(metadata);
        // Reached when the file is gone or the row is staged and no entry names an object, so
        // there is nothing to read.
        if (!id)
            return Domain::FileDiff::unavailable(metadata, noLongerAvailableMessage());
        bytes = reader_.blob(root, *id, previewBytes, token);
    } else {
        bytes = BlobPreviewReader::file(fullPath, previewBytes, token);
    }
    return ContentPreview::of(metadata, bytes);
}

const QString& LargeFileDiffReader::noLongerAvailableMessage()
{
    static const QString text = QStringLiteral("Content is no longer available. Refresh the status.");
    return text;
}

} // namespace Orvo::Infrastructure

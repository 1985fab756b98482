/*
 * Builds what the diff pane shows for a conflicted file: a notice when the working file is gone,
 * otherwise a preview made from its leading bytes.
 */
#include "Infrastructure/Git/Read/ConflictPreviewReader.h"

#include "Domain/Presentation/Text/FileDiffText.h"
#include "Infrastructure/Git/Read/ContentPreview.h"

#include <QFile>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

ConflictPreviewReader::ConflictPreviewReader(BlobPreviewReader blobs)
    : blobs_(std::move(blobs))
{
}

QString ConflictPreviewReader::deletedMessage()
{
    return QStringLiteral("Conflict with a deleted working file. Stage the deletion to keep it, or restore the "
                          "desired content before staging.");
}

Domain::FileDiff ConflictPreviewReader::read(
    const Domain::FileStatus& row, const QString& fullPath, const Domain::CancellationToken& token) const
{
    token.throwIfCancellationRequested();
    struct stat info { };
    // lstat does not follow links, so a link whose target is missing is not taken for a deleted
    // file. ENOTDIR covers a parent folder replaced by a file. Other errors go on to the read
    // below.
    if (::lstat(QFile::encodeName(fullPath).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Domain::FileDiff::unavailable({}, deletedMessage());
    const QByteArray bytes = BlobPreviewReader::file(fullPath, previewLimit, token);
    const Domain::FileDiffMetadata metadata(row.path, QStringLiteral("U"), QString(), QString(), QString(), QString());
    return ContentPreview::of({ metadata }, bytes, Domain::FileDiffText::conflictedFile());
}

} // namespace Orvo::Infrastructure

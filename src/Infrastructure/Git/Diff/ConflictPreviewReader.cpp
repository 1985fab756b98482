/*
 * Shows the start of a conflicted working file where a diff would stand. The path is checked in
 * steps, text form, place in the tree, links, existence, and each step relies on the one before.
 * What passes is read up to the limit and turned into context lines under the conflict notice.
 */
#include "Infrastructure/Git/Diff/ConflictPreviewReader.h"

#include "Domain/Presentation/Text/FileDiffText.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"
#include "Infrastructure/Git/Diff/ContentPreview.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"

#include <QFile>

#include <cerrno>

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

QString ConflictPreviewReader::nonUtf8PathMessage()
{
    return Domain::FileDiffText::nonUtf8Path();
}

Domain::FileDiff ConflictPreviewReader::read(
    const QString& root, const Domain::FileStatus& row, const Domain::CancellationToken& token) const
{
    token.throwIfCancellationRequested();
    if (!row.path.isDisplayable())
        return Domain::FileDiff::unavailable({}, nonUtf8PathMessage());
    const QString fullPath = RepositoryPathGuard::safePath(root, row.path.display());
    // This comes before lstat, which would still follow a linked folder in the middle of the path.
    if (RepositoryPathGuard::hasLink(root, fullPath))
        return Domain::FileDiff::unavailable({}, ConflictFileText::linkMessage());
    struct stat info { };
    // ENOTDIR also means gone: for dir/a.txt it appears when dir is now a file. Other errors fall
    // through to the read below, which reports them.
    if (::lstat(QFile::encodeName(fullPath).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
        return Domain::FileDiff::unavailable({}, deletedMessage());
    const QByteArray bytes = BlobPreviewReader::file(fullPath, previewLimit, token);
    const Domain::FileDiffMetadata metadata { .path = row.path, .status = QStringLiteral("U") };
    return ContentPreview::of({ metadata }, bytes, Domain::FileDiffText::conflictedFile());
}

} // namespace Orvo::Infrastructure

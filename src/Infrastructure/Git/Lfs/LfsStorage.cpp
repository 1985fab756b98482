/*
 * Joins two answers from git into the LFS object folder, looks there for files, and maps an oid to
 * its place below that folder.
 */
#include "Infrastructure/Git/Lfs/LfsStorage.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QDir>
#include <QDirIterator>

namespace Orvo::Infrastructure {

LfsStorage::LfsStorage(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

QString LfsStorage::objects(const QString& root, const Domain::CancellationToken& token) const
{
    // Both asked at once; a run left unread is ended when a failure leaves.
    PresetGitRunner::Started commonRun = runner_.start(root,
        { QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"), QStringLiteral("--git-common-dir") },
        token);
    // Git exits with a failure code when the key is unset, so any exit is accepted here.
    PresetGitRunner::Started storageRun
        = runner_.start(root, { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("lfs.storage") },
            token, { .allowedExit = AllowedExit::any });
    const GitResult common = commonRun.finish();
    const GitResult storage = storageRun.finish();
    const QString folder = storage.exitCode == 0 ? GitBytes::text(storage.standardOutput) : QStringLiteral("lfs");
    // With "/r/.git" and no setting this gives "/r/.git/lfs/objects"; filePath() returns an
    // absolute folder as it is.
    return QDir(QDir(GitBytes::text(common.standardOutput)).filePath(folder)).filePath(QStringLiteral("objects"));
}

bool LfsStorage::holdsContent(const QString& root, const Domain::CancellationToken& token) const
{
    // The iterator finds nothing in a folder that does not exist, and one file is enough to
    // answer.
    QDirIterator files(objects(root, token), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    return files.hasNext();
}

QString LfsStorage::storedPath(const QString& objects, const QString& oid)
{
    // The oid must have at least four characters, or first() and sliced() are out of range.
    return objects + u'/' + oid.first(2) + u'/' + oid.sliced(2, 2) + u'/' + oid;
}

} // namespace Orvo::Infrastructure

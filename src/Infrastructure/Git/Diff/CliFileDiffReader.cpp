/*
 * Chooses how one status row is shown and runs the readers for that choice under a single
 * deadline. The checks run from cheap to costly: path form, submodule, nested repository, links,
 * conflict, and only then git's metadata, the size and the patch. An early answer is an explained,
 * unavailable diff and not an exception. The conflict editor enters separately, taking the text
 * and the test for the user's own edits with one shared marker size.
 */
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"

#include "Domain/Presentation/Text/FileDiffText.h"
#include "Domain/Presentation/Text/MergeText.h"
#include "Infrastructure/Git/Conflicts/ConflictFileOrigin.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/Submodules/SubmoduleLog.h"

#include <QFile>

#include <sys/stat.h>

namespace Orvo::Infrastructure {

using Domain::FileDiff;
namespace FileDiffText = Domain::FileDiffText;

// The helpers are built from runner_ and blobs_, so those two members must stay declared before
// them in the class.
CliFileDiffReader::CliFileDiffReader(std::shared_ptr<const GitProcessRunner> runner)
    : runner_(std::move(runner), LocalGitPreset::plain())
    , blobs_(runner_)
    , conflicts_(blobs_)
    , metadata_(runner_)
    , sizes_(runner_)
    , largeFiles_(blobs_)
    , patches_(runner_)
    , lfs_(runner_)
    , markerSizes_(runner_)
{
}

FileDiff CliFileDiffReader::read(const QString& root, const Domain::FileStatus& row, bool staged, bool preview,
    const Domain::CancellationToken& token) const
{
    // Every step of the read gets the limited token, so the 15 seconds cover all git runs together
    // and not each one.
    return ReadTimeout::run<FileDiff>(
        readLimit, [&](const Domain::CancellationToken& limited) { return diff(root, row, staged, preview, limited); },
        token);
}

FileDiff CliFileDiffReader::diff(const QString& root, const Domain::FileStatus& row, bool staged, bool preview,
    const Domain::CancellationToken& token) const
{
    // The original path is checked too, because a staged rename hands both names to git as text.
    if (!row.path.isDisplayable() || (row.originalPath && !row.originalPath->isDisplayable()))
        return FileDiff::unavailable({}, FileDiffText::nonUtf8Path());
    const QString path = row.path.display();
    if (row.isSubmodule) {
        // With untracked ignored, new files inside the submodule do not count as a change of it.
        QStringList arguments { QStringLiteral("diff"), QStringLiteral("--no-color"), QStringLiteral("--no-ext-diff"),
            QStringLiteral("--submodule=log"), QStringLiteral("--ignore-submodules=untracked") };
        if (staged)
            arguments.append(QStringLiteral("--cached"));
        arguments.append({ QStringLiteral("--"), path });
        const GitResult result = runner_.run(root, arguments, token);
        return SubmoduleLog::of({}, result.standardOutput);
    }
    if (path.endsWith(u'/'))
        return FileDiff::unavailable({}, FileDiffText::nestedRepository());

    // A staged rename names both paths, so that its deletion and its addition are both found:
    // a.txt renamed to b.txt asks for a.txt and b.txt.
    const QStringList pathspecs
        = staged && row.originalPath ? QStringList { row.originalPath->display(), path } : QStringList { path };
    const QString fullPath = RepositoryPathGuard::safePath(root, path);
    // An ordinary staged row compares HEAD with the index and reads nothing from the working tree,
    // so a link on disk does not matter to it.
    if ((!staged || row.isConflict) && RepositoryPathGuard::hasLink(root, fullPath))
        return FileDiff::unavailable({}, FileDiffText::linkNotRead());
    if (row.isConflict)
        return conflicts_.read(root, row, token);

    // The patch is started first and goes on while the row is measured; a row too large for it ends the run
    // unread.
    std::optional<PresetGitRunner::Started> patch = patches_.start(root, row, staged, pathspecs, token);
    // These records give the object ids to measure and accompany each result below, the
    // unavailable ones included.
    const QList<Domain::FileDiffMetadata> metadata = metadata_.read(root, row, staged, pathspecs, token);
    switch (sizes_.measure(root, fullPath, staged, metadata, token)) {
    case DiffSize::NotDownloaded: return FileDiff::unavailable(metadata, FileDiffText::notDownloaded());
    case DiffSize::Large:
        // A large working file over an LFS pointer in the index is described, not previewed.
        if (!staged) {
            if (std::optional<FileDiff> pointer = lfs_.ofLargeWorkingFile(root, fullPath, metadata, token))
                return *pointer;
        }
        return largeFiles_.read(root, fullPath, staged, preview, metadata, token);
    case DiffSize::Fits: break;
    }
    // The running patch is moved into finish, so it must not be used after this line.
    return lfs_.of(root, FilePatchReader::finish(std::move(patch), fullPath, preview, metadata, token), preview, token);
}

Domain::ConflictText CliFileDiffReader::readConflict(
    const QString& root, const Domain::FileStatus& row, const Domain::CancellationToken& token) const
{
    if (row.isSubmodule)
        return Domain::ConflictText::unavailable(Domain::MergeText::submoduleConflict());
    if (!row.path.isDisplayable())
        return Domain::ConflictText::unavailable(Domain::MergeText::nonUtf8Path());
    const QHash<QString, int> sizes = markerSizes_.read(root, { row.path }, token);
    // A path absent from the answer falls back to the default size.
    const int markerSize = sizes.value(row.path.key(), Domain::ConflictText::defaultMarkerSize);
    Domain::ConflictText text = ConflictFileText::read(root, row.path.display(), markerSize, token);
    // Both calls take the same marker size; with different ones the text and the verdict on its
    // edits could disagree.
    text.ownEdits = holdsOwnEdits(root, row.path, markerSize, token);
    return text;
}

// Answers true when in doubt, since the caller learns from it whether replacing the file would
// lose work. False is given only when there is no plain file to lose or its content is recognised
// as git's own.
bool CliFileDiffReader::holdsOwnEdits(
    const QString& root, const Domain::GitPath& path, int markerSize, const Domain::CancellationToken& token) const
{
    // A file that is not there, or not a plain file, holds no text of the user's that a side would replace.
    const QString fullPath = RepositoryPathGuard::safePath(root, path.display());
    if (RepositoryPathGuard::hasLink(root, fullPath))
        return false;
    struct stat status { };
    // lstat describes the entry itself, so a link in the last place is not taken for the file it
    // points to.
    if (::lstat(QFile::encodeName(fullPath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // A file too long to compare, or one that cannot be read, counts as edited.
    if (status.st_size > ConflictFileText::textLimit)
        return true;
    QFile file(fullPath);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray working = file.readAll();
    // A failing git command comes back as an exit code here, to be judged below, and does not end
    // the read with an exception.
    const PresetRunOptions anyExit { .allowedExit = AllowedExit::any };
    // For a conflicted path this lists its unmerged stages; -z keeps unusual path names unquoted.
    const GitResult listed = runner_.run(root,
        { QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z"), QStringLiteral("--"),
            path.display() },
        token, anyExit);
    if (listed.exitCode != 0)
        return true;
    // Without -w the hash is only computed and nothing is stored in the repository.
    const GitResult hashed
        = runner_.run(root, { QStringLiteral("hash-object"), QStringLiteral("--"), path.display() }, token, anyExit);
    std::optional<QString> blob;
    // The trim removes the line feed after the id. When hashing fails the id stays empty and the
    // comparison goes on without it.
    if (hashed.exitCode == 0)
        blob = QString::fromLatin1(hashed.standardOutput.trimmed());
    // The lambda holds references to this call's arguments, so it must not outlive the call.
    const ConflictFileOrigin::Run run
        = [&](const QStringList& arguments) { return runner_.run(root, arguments, token, anyExit); };
    return !ConflictFileOrigin::isGitsConflictFile(run, listed.standardOutput, path, blob, working, markerSize);
}

} // namespace Orvo::Infrastructure

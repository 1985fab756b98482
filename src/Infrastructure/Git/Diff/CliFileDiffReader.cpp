#include "Infrastructure/Git/Diff/CliFileDiffReader.h"

#include "Domain/Presentation/Text/FileDiffText.h"
#include "Domain/Presentation/Text/MergeText.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/State/RepositoryPathGuard.h"
#include "Infrastructure/Git/Submodules/SubmoduleLog.h"

namespace Orvo::Infrastructure {

using Domain::FileDiff;
namespace FileDiffText = Domain::FileDiffText;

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
    return ReadTimeout::run<FileDiff>(
        readLimit, [&](const Domain::CancellationToken& limited) { return diff(root, row, staged, preview, limited); },
        token);
}

FileDiff CliFileDiffReader::diff(const QString& root, const Domain::FileStatus& row, bool staged, bool preview,
    const Domain::CancellationToken& token) const
{
    if (!row.path.isDisplayable() || (row.originalPath && !row.originalPath->isDisplayable()))
        return FileDiff::unavailable({}, FileDiffText::nonUtf8Path());
    const QString path = row.path.display();
    if (row.isSubmodule) {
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

    const QStringList pathspecs
        = staged && row.originalPath ? QStringList { row.originalPath->display(), path } : QStringList { path };
    const QString fullPath = RepositoryPathGuard::safePath(root, path);
    if ((!staged || row.isConflict) && RepositoryPathGuard::hasLink(root, fullPath))
        return FileDiff::unavailable({}, FileDiffText::linkNotRead());
    if (row.isConflict)
        return conflicts_.read(root, row, token);

    // The patch is started first and goes on while the row is measured; a row too large for it ends the run
    // unread.
    std::optional<PresetGitRunner::Started> patch = patches_.start(root, row, staged, pathspecs, token);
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
    const int markerSize = sizes.value(row.path.key(), Domain::ConflictText::defaultMarkerSize);
    return ConflictFileText::read(root, row.path.display(), markerSize, token);
}

} // namespace Orvo::Infrastructure

/*
 * Answers from the cheapest check to the dearest: ids are validated, submodules and paths that
 * cannot be shown are handled apart, the blobs are measured, and only when they fit does git
 * produce a patch. That patch goes through the parser and then the LFS step, which returns the
 * final diff. The public method only wraps the private one in the time limit, so all git calls
 * share one limited token.
 */
#include "Infrastructure/Git/History/CommitDiffReader.h"

#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Infrastructure/Git/Diff/ConflictPreviewReader.h"
#include "Infrastructure/Git/Diff/ContentPreview.h"
#include "Infrastructure/Git/Diff/DiffContext.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"
#include "Infrastructure/Git/History/CommitDiffArguments.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/Submodules/SubmoduleLog.h"

namespace Orvo::Infrastructure {

CommitDiffReader::CommitDiffReader(PresetGitRunner runner)
    : runner_(runner)
    , sizes_(runner)
    , blobs_(runner)
    , lfs_(std::move(runner))
{
}

Domain::FileDiff CommitDiffReader::readDiff(const QString& root, const Domain::CommitDetails& details,
    const Domain::FileDiffMetadata& file, bool preview, const Domain::CancellationToken& token) const
{
    return ReadTimeout::run<Domain::FileDiff>(
        readLimit,
        [&](const Domain::CancellationToken& limited) { return read(root, details, file, preview, limited); }, token);
}

Domain::FileDiff CommitDiffReader::read(const QString& root, const Domain::CommitDetails& details,
    const Domain::FileDiffMetadata& file, bool preview, const Domain::CancellationToken& token) const
{
    Domain::GitObjectId::validate(details.commit.id);
    for (const QString& parent : details.parents())
        Domain::GitObjectId::validate(parent);
    Domain::GitObjectId::validate(file.oldObject);
    Domain::GitObjectId::validate(file.newObject);
    const QList<Domain::FileDiffMetadata> metadata { file };

    // A submodule's object ids name commits of another repository, not blobs that can be measured
    // here, so this case returns before the size check.
    if (file.isSubmodule()) {
        const GitResult log = runner_.run(root,
            CommitDiffArguments::forCommit(details, { QStringLiteral("--patch"), QStringLiteral("--submodule=log") },
                QStringList { file.path.display() }),
            token);
        return SubmoduleLog::of(metadata, log.standardOutput);
    }
    if (!file.path.isDisplayable() || (file.originalPath && !file.originalPath->isDisplayable()))
        return Domain::FileDiff::unavailable(metadata, ConflictPreviewReader::nonUtf8PathMessage());

    // A rename needs both paths: limited to the new one, git would see an added file and have
    // nothing to pair it with.
    QStringList paths;
    if (file.originalPath)
        paths += file.originalPath->display();
    paths += file.path.display();

    // Equal ids on both sides, as after a change of mode alone, are measured once.
    QStringList ids;
    for (const QString& id : file.objects()) {
        if (!ids.contains(id))
            ids += id;
    }
    switch (sizes_.measureObjects(root, ids, token)) {
    case DiffSize::NotDownloaded: return Domain::FileDiff::unavailable(metadata, Domain::FileDiffText::notDownloaded());
    case DiffSize::Large:
        if (!preview)
            return ContentPreview::offer(metadata);
        return ContentPreview::of(
            metadata, blobs_.blob(root, *file.previewObject(), Domain::FileDiffText::previewBytes, token));
    case DiffSize::Fits: break;
    }

    // "-c" is an option of git itself and must stand before the subcommand; it keeps a configured
    // diff algorithm from changing the result.
    const GitResult patch = runner_.run(root,
        QStringList { QStringLiteral("-c"), QStringLiteral("diff.algorithm=myers") }
            + CommitDiffArguments::forCommit(details,
                { QStringLiteral("--patch"), QStringLiteral("--find-renames=50%"), DiffContext::unified() }, paths),
        token, { .truncateAt = outputLimit });
    const Domain::FileDiff diff = FileDiffParser::patch(metadata, patch.standardOutput, preview, patch.outputTruncated);
    return lfs_.of(root, diff, preview, token);
}

} // namespace Orvo::Infrastructure

/*
 * Produces the diff of one row in two phases that read() simply chains. start() launches git, or
 * returns nothing for an unstaged untracked row, and that empty optional tells finish() to read
 * the working file instead. Both paths end in FileDiffParser, which gets the caller's metadata and
 * a flag saying whether the bytes were cut at outputLimit.
 */
#include "Infrastructure/Git/Diff/FilePatchReader.h"

#include "Infrastructure/Git/Diff/BlobPreviewReader.h"
#include "Infrastructure/Git/Diff/DiffContext.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"

namespace Orvo::Infrastructure {

FilePatchReader::FilePatchReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

Domain::FileDiff FilePatchReader::read(const QString& root, const Domain::FileStatus& row, const QString& fullPath,
    bool staged, bool preview, const QList<Domain::FileDiffMetadata>& metadata, const QStringList& pathspecs,
    const Domain::CancellationToken& token) const
{
    return finish(start(root, row, staged, pathspecs, token), fullPath, preview, metadata, token);
}

std::optional<PresetGitRunner::Started> FilePatchReader::start(const QString& root, const Domain::FileStatus& row,
    bool staged, const QStringList& pathspecs, const Domain::CancellationToken& token) const
{
    // A staged row goes to git even when it counts as untracked, since its content is then
    // compared from the index.
    if (!staged && row.isUntracked())
        return std::nullopt;
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("diff.algorithm=myers"), QStringLiteral("-c"),
        QStringLiteral("diff.autoRefreshIndex=false"), QStringLiteral("diff"), QStringLiteral("--patch"),
        QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv"), QStringLiteral("--no-color"),
        QStringLiteral("--find-renames"), DiffContext::unified() };
    if (staged)
        arguments.append(QStringLiteral("--cached"));
    // The separator keeps a pathspec that starts with a dash, or looks like a revision, from being
    // read as one.
    arguments.append(QStringLiteral("--"));
    arguments.append(pathspecs);
    return runner_.start(root, arguments, token, { .truncateAt = outputLimit });
}

Domain::FileDiff FilePatchReader::finish(std::optional<PresetGitRunner::Started> started, const QString& fullPath,
    bool preview, const QList<Domain::FileDiffMetadata>& metadata, const Domain::CancellationToken& token)
{
    if (!started) {
        // The extra byte tells a file that just fits from one that does not: 5242880 bytes are
        // complete, 5242881 make the diff limited.
        const QByteArray bytes = BlobPreviewReader::file(fullPath, outputLimit + 1, token);
        return FileDiffParser::newContent(metadata, bytes, preview, bytes.size() > outputLimit, false, false);
    }
    const GitResult result = started->finish();
    return FileDiffParser::patch(metadata, result.standardOutput, preview, result.outputTruncated);
}

} // namespace Orvo::Infrastructure

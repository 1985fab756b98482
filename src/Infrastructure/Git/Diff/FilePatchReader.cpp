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
    if (!staged && row.isUntracked()) {
        const QByteArray bytes = BlobPreviewReader::file(fullPath, outputLimit + 1, token);
        return FileDiffParser::newContent(metadata, bytes, preview, bytes.size() > outputLimit, false, false);
    }
    QStringList arguments { QStringLiteral("-c"), QStringLiteral("diff.algorithm=myers"), QStringLiteral("-c"),
        QStringLiteral("diff.autoRefreshIndex=false"), QStringLiteral("diff"), QStringLiteral("--patch"),
        QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv"), QStringLiteral("--no-color"),
        QStringLiteral("--find-renames"), DiffContext::unified() };
    if (staged)
        arguments.append(QStringLiteral("--cached"));
    arguments.append(QStringLiteral("--"));
    arguments.append(pathspecs);
    const GitResult result = runner_.run(root, arguments, token, { .truncateAt = outputLimit });
    return FileDiffParser::patch(metadata, result.standardOutput, preview, result.outputTruncated);
}

} // namespace Orvo::Infrastructure

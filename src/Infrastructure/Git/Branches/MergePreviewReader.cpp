#include "Infrastructure/Git/Branches/MergePreviewReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Branches/PreviewReads.h"

namespace Orvo::Infrastructure {

using Domain::GitPath;

MergePreviewReader::MergePreviewReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

Domain::MergePreview MergePreviewReader::read(
    const QString& root, const QString& into, const QString& from, const Domain::CancellationToken& token) const
{
    if (into.size() < 11 || !into.startsWith(QLatin1String("refs/heads/")) || from.size() < 5
        || !from.startsWith(QLatin1String("refs/")))
        throw Domain::ArgumentException(QStringLiteral("Expected the full ref names of two branches."));
    const auto [intoHead, fromHead] = PreviewReads::heads(runner_, root, into, from, token);
    // The count, the incoming commits and the in-memory merge need nothing but the two ids: they run side by side
    // and are read in this order, so a failure is the one the first of them met. Runs not read when one fails are
    // ended with it.
    PresetGitRunner::Started countRun = PreviewReads::startCounts(runner_, root, intoHead, fromHead, token);
    PresetGitRunner::Started incomingRun = PreviewReads::startCommits(runner_, root,
        { QStringLiteral("--topo-order"), QStringLiteral("--max-count=%1").arg(listed), fromHead,
            QLatin1Char('^') + intoHead },
        token);
    PresetGitRunner::Started mergeRun = startConflicts(root, intoHead, fromHead, token);
    const auto [ownCount, incomingCount] = PreviewReads::counts(countRun.finish());
    QList<Domain::HistoryCommit> incoming = PreviewReads::commits(incomingRun, listed);
    std::optional<QList<GitPath>> conflicts = conflictsOf(mergeRun.finish());
    bool sharesNoCommit = false;
    if (!conflicts) {
        const GitResult base = runner_.run(
            root, { QStringLiteral("merge-base"), intoHead, fromHead }, token, { .allowedExit = AllowedExit::any });
        sharesNoCommit = base.exitCode == 1;
    }
    return Domain::MergePreview { .intoHead = intoHead,
        .fromHead = fromHead,
        .incoming = std::move(incoming),
        .incomingCount = incomingCount,
        .ownCount = ownCount,
        .conflicts = std::move(conflicts),
        .sharesNoCommit = sharesNoCommit };
}

std::optional<QList<GitPath>> MergePreviewReader::readConflicts(
    const QString& root, const QString& intoHead, const QString& fromHead, const Domain::CancellationToken& token) const
{
    return conflictsOf(startConflicts(root, intoHead, fromHead, token).finish());
}

PresetGitRunner::Started MergePreviewReader::startConflicts(
    const QString& root, const QString& intoHead, const QString& fromHead, const Domain::CancellationToken& token) const
{
    return runner_.start(root,
        { QStringLiteral("merge-tree"), QStringLiteral("--write-tree"), QStringLiteral("-z"),
            QStringLiteral("--name-only"), QStringLiteral("--no-messages"), intoHead, fromHead },
        token, { .allowedExit = AllowedExit::any });
}

std::optional<QList<GitPath>> MergePreviewReader::conflictsOf(const GitResult& result)
{
    if (result.exitCode == 0)
        return QList<GitPath> {};
    if (result.exitCode != 1)
        return std::nullopt;
    QList<QByteArray> records = result.standardOutput.split('\0');
    // Every record ends with NUL, so the split leaves an empty last piece; the first record is the merged tree.
    if (!records.isEmpty() && records.constLast().isEmpty())
        records.removeLast();
    QList<GitPath> paths;
    for (qsizetype index = 1; index < records.size(); ++index)
        paths.append(GitPath(records[index]));
    return paths;
}

} // namespace Orvo::Infrastructure

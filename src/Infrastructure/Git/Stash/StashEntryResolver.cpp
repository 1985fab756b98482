/*
 * Looks a stash up by commit id in a list read from git at that moment. resolve() builds on
 * list(), and nothing is cached between calls, so a returned position is only as fresh as the call
 * that read it.
 */
#include "Infrastructure/Git/Stash/StashEntryResolver.h"

#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/Stash/StashListParser.h"

#include <algorithm>

namespace Orvo::Infrastructure {

StashEntryResolver::StashEntryResolver(WriteCommandRunner runner)
    : runner_(std::move(runner))
{
}

QList<Domain::StashEntry> StashEntryResolver::list(const QString& root, const Domain::CancellationToken& token) const
{
    const GitResult result = runner_.run(
        root, { QStringLiteral("stash"), QStringLiteral("list"), QStringLiteral("--format=%H%x00%gs%x00%at") }, token);
    // Checked before parsing, because empty output from a failed git would otherwise read as a
    // repository without stashes.
    if (result.exitCode != 0)
        throw GitCommandException::fromOutput(result.exitCode, QStringLiteral("stash"), result.standardError);
    return StashListParser::parse(QString::fromUtf8(result.standardOutput));
}

std::optional<Domain::StashEntry> StashEntryResolver::resolve(
    const Domain::StashOperation& operation, const QString& root, const Domain::CancellationToken& token) const
{
    // Without an id there is nothing to look for, and git is not run.
    if (!operation.id)
        return std::nullopt;
    const QString id = operation.id->trimmed();
    const QList<Domain::StashEntry> entries = list(root, token);
    // The whole id has to match, case included, so an abbreviated one finds nothing.
    const auto found = std::find_if(
        entries.begin(), entries.end(), [&id](const Domain::StashEntry& entry) { return entry.id == id; });
    if (found == entries.end())
        return std::nullopt;
    return *found;
}

} // namespace Orvo::Infrastructure

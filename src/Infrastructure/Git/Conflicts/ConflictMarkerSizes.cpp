/*
 * Asks git check-attr for the conflict-marker-size attribute of many paths in one run and returns
 * the sizes by path key. read sends the paths NUL-separated on standard input, and parse takes the
 * answer apart, with parseSize judging each value. A path without a usable size has no entry, so
 * callers must supply their own default.
 */
#include "Infrastructure/Git/Conflicts/ConflictMarkerSizes.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QSet>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitPath;

ConflictMarkerSizes::ConflictMarkerSizes(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

std::optional<int> ConflictMarkerSizes::parseSize(QByteArrayView value)
{
    // "32" gives 32, while git's words such as "unspecified" are no number and give nothing, as do
    // zero and negative numbers.
    const std::optional<int> number = GitBytes::decimal<int>(value).value;
    if (!number || *number <= 0)
        return std::nullopt;
    return number;
}

QHash<QString, int> ConflictMarkerSizes::read(
    const QString& root, const QList<GitPath>& paths, const CancellationToken& token) const
{
    QByteArray input;
    QSet<QByteArray> seen;
    for (const GitPath& path : paths) {
        if (!path.isDisplayable() || seen.contains(path.bytes()))
            continue;
        seen.insert(path.bytes());
        input += path.bytes();
        input += '\0';
    }
    QHash<QString, int> sizes;
    // With no path left to ask about, git is not started.
    if (input.isEmpty())
        return sizes;
    const GitResult result = runner_.run(root,
        { QStringLiteral("check-attr"), QStringLiteral("-z"), QStringLiteral("--stdin"),
            QStringLiteral("conflict-marker-size") },
        token, { .standardInput = input });
    return parse(result.standardOutput);
}

QHash<QString, int> ConflictMarkerSizes::parse(QByteArrayView output)
{
    QHash<QString, int> sizes;
    QByteArrayView fields[3];
    int filled = 0;
    qsizetype start = 0;
    // Only NUL-terminated fields count; a group that does not complete, its last field cut short included, is
    // left out.
    for (qsizetype nul = output.indexOf('\0'); nul >= 0; nul = output.indexOf('\0', start)) {
        // The fields come in threes of path, attribute and value. The attribute name is not
        // checked, since read asks for only one.
        fields[filled++] = output.sliced(start, nul - start);
        start = nul + 1;
        if (filled < 3)
            continue;
        filled = 0;
        if (const std::optional<int> size = parseSize(fields[2]))
            sizes.insert(GitPath(fields[0]).key(), *size);
    }
    return sizes;
}

} // namespace Orvo::Infrastructure

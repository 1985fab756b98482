/*
 * Reads the conflict-marker-size attribute of many paths with one git check-attr run, fed by
 * NUL-separated paths on standard input. Paths without a usable size are absent from the returned
 * map, so a caller supplies its own default.
 */
#include "Infrastructure/Git/Read/ConflictMarkerSizes.h"

#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include <QSet>

#include <limits>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::GitPath;

ConflictMarkerSizes::ConflictMarkerSizes(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

std::optional<int> ConflictMarkerSizes::parseSize(QByteArrayView value)
{
    if (value.isEmpty())
        return std::nullopt;
    // The wider type lets the limit test see a value past int before it wraps: 2147483648 still
    // fits here and is refused.
    qint64 number = 0;
    for (char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    // Digits alone are not enough: "0" and "000" reach this point and are refused.
    if (number <= 0)
        return std::nullopt;
    return static_cast<int>(number);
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
    if (input.isEmpty())
        return sizes;
    const GitResult result = runner_.run(root,
        { QStringLiteral("check-attr"), QStringLiteral("-z"), QStringLiteral("--stdin"),
            QStringLiteral("conflict-marker-size") },
        token, { .standardInput = input, .literalPathspecs = true });
    const QList<QByteArray> fields = NulRecordReader::recordList(result.standardOutput);
    // Git answers in triples of path, attribute and value. Values such as "unspecified" fail
    // parseSize, and an incomplete triple at the end is ignored.
    for (qsizetype i = 0; i + 2 < fields.size(); i += 3) {
        if (const std::optional<int> size = parseSize(fields[i + 2]))
            sizes.insert(GitPath(fields[i]).key(), *size);
    }
    return sizes;
}

} // namespace Orvo::Infrastructure

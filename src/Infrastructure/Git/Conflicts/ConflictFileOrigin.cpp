/*
 * Decides whether a conflicted working file still is what git left there, by comparing it with the
 * versions in the index and with a merge made anew. isGitsConflictFile picks the three stages out
 * of the listing with sideEntry, compares blob ids first, and only then runs git merge-file
 * through the given callback. The working text and the merged text both pass through
 * withoutMarkerLabels, so differing label names do not count as a difference.
 */
#include "Infrastructure/Git/Conflicts/ConflictFileOrigin.h"

#include <QByteArrayView>

#include <algorithm>

namespace Orvo::Infrastructure::ConflictFileOrigin {

std::optional<SideEntry> sideEntry(const QByteArray& listing, const QByteArray& path, const QByteArray& stage)
{
    for (const QByteArray& record : listing.split('\0')) {
        // The first tab ends the metadata, so a path with tabs of its own still compares whole.
        // The empty piece after the last NUL has no tab and is skipped.
        const qsizetype tab = record.indexOf('\t');
        if (tab < 0 || record.mid(tab + 1) != path)
            continue;
        const QList<QByteArray> fields = record.left(tab).split(' ');
        if (fields.size() == 3 && fields[2] == stage)
            return SideEntry { .mode = QString::fromLatin1(fields[0]), .objectId = QString::fromLatin1(fields[1]) };
    }
    return std::nullopt;
}

QByteArray withoutMarkerLabels(const QByteArray& text, int markerSize)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        qsizetype end = text.indexOf('\n', from);
        end = end < 0 ? text.size() : end + 1;
        const QByteArrayView line = QByteArrayView(text).sliced(from, end - from);
        bool marker = false;
        // The separator line of "=" is not looked for: it has no label to cut and is copied
        // unchanged.
        for (const char c : { '<', '|', '>' }) {
            if (line.size() >= markerSize
                && std::all_of(line.begin(), line.begin() + markerSize, [c](char each) { return each == c; })) {
                // A longer run is no marker: with size 7, eight "<" give '<' here and the line is
                // kept as it is. A run that ends the text counts as a marker, and no line end is
                // added to it.
                const char after = line.size() > markerSize ? line[markerSize] : '\n';
                marker = after == ' ' || after == '\n' || after == '\r';
                if (marker) {
                    out.append(markerSize, c);
                    if (line.endsWith("\r\n"))
                        out.append("\r\n");
                    else if (line.endsWith('\n'))
                        out.append('\n');
                }
                break;
            }
        }
        if (!marker)
            out.append(line);
        from = end;
    }
    return out;
}

bool isGitsConflictFile(const Run& run, const QByteArray& listing, const Domain::GitPath& path,
    const std::optional<QString>& workingBlob, const QByteArray& working, int markerSize)
{
    const std::optional<SideEntry> base = sideEntry(listing, path.bytes(), QByteArrayLiteral("1"));
    const std::optional<SideEntry> mine = sideEntry(listing, path.bytes(), QByteArrayLiteral("2"));
    const std::optional<SideEntry> theirs = sideEntry(listing, path.bytes(), QByteArrayLiteral("3"));
    // A file that is one of the conflict's versions holds nothing git does not keep.
    if (workingBlob) {
        for (const std::optional<SideEntry>& entry : { base, mine, theirs })
            if (entry && entry->objectId == *workingBlob)
                return true;
    }
    // With one side deleted there are no two texts to merge, so such a file can pass only through
    // the id comparison above.
    if (!mine || !theirs)
        return false;
    // What git wrote into the file when the conflict was made, made again from the same versions.
    const QString emptyBlob = QStringLiteral("e69de29bb2d1d6434b8b29ae775ad8c2e48c5391");
    const QByteArray shown = withoutMarkerLabels(working, markerSize);
    for (const QString& algorithm : { QStringLiteral("myers"), QStringLiteral("histogram") }) {
        // The -p option sends the result to standard output instead of a file. Without a stage 1
        // entry the emptyBlob id takes the base's place.
        const GitResult merged = run({ QStringLiteral("merge-file"), QStringLiteral("-p"),
            QStringLiteral("--object-id"), QStringLiteral("--diff-algorithm=") + algorithm,
            QStringLiteral("--marker-size=") + QString::number(markerSize), QStringLiteral("-L"),
            QStringLiteral("mine"), QStringLiteral("-L"), QStringLiteral("base"), QStringLiteral("-L"),
            QStringLiteral("theirs"), mine->objectId, base ? base->objectId : emptyBlob, theirs->objectId });
        // Git counts the conflicts in its exit code; a code from 128 on is a failure.
        if (merged.exitCode < 0 || merged.exitCode >= 128)
            return false;
        if (withoutMarkerLabels(merged.standardOutput, markerSize) == shown)
            return true;
    }
    return false;
}

} // namespace Orvo::Infrastructure::ConflictFileOrigin

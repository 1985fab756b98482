#include "Domain/Presentation/Diff/HunkPatch.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/RefNames.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace Orvo::Domain::HunkPatch {

namespace {

constexpr int contextRows = 3;
const QString noNewlineMarker = QStringLiteral("\\ No newline at end of file\n");

bool isContent(const PatchLine& line)
{
    return line.kind == u' ' || line.isChange();
}

// The row as the patch carries it: kept, turned into context, or left out.
std::optional<PatchLine> patched(const PatchLine& line, bool chosen, bool reverse)
{
    if (line.kind == u' ' || (chosen && line.isChange()))
        return line;
    if ((line.isDeletion() && !reverse) || (line.isAddition() && reverse)) {
        PatchLine context = line;
        context.kind = u' ';
        context.text = QLatin1Char(' ') + line.text.mid(1);
        return context;
    }
    return std::nullopt;
}

// Keeps the missing final newline only on the last line of each side; a context line without one that
// still has new-side lines after it becomes a removed line without newline and an added line with one.
QList<PatchLine> repairFileEnd(const QList<PatchLine>& lines)
{
    QList<PatchLine> repaired;
    repaired.reserve(lines.size() + 1);
    // Whether a later line exists on each side, walking from the end.
    QList<bool> laterOld(lines.size());
    QList<bool> laterNew(lines.size());
    bool oldSeen = false;
    bool newSeen = false;
    for (qsizetype index = lines.size() - 1; index >= 0; --index) {
        laterOld[index] = oldSeen;
        laterNew[index] = newSeen;
        oldSeen = oldSeen || !lines.at(index).isAddition();
        newSeen = newSeen || !lines.at(index).isDeletion();
    }
    for (qsizetype index = 0; index < lines.size(); ++index) {
        PatchLine line = lines.at(index);
        if (line.kind == u' ' && line.noNewline && laterNew.at(index)) {
            const QString content = line.text.mid(1);
            PatchLine removed = line;
            removed.kind = u'-';
            removed.text = QLatin1Char('-') + content;
            PatchLine added = line;
            added.kind = u'+';
            added.text = QLatin1Char('+') + content;
            added.noNewline = false;
            repaired.append(removed);
            repaired.append(added);
            continue;
        }
        const bool laterOwnSide = line.isDeletion() ? laterOld.at(index) : laterNew.at(index);
        line.noNewline = line.noNewline && !laterOwnSide;
        repaired.append(line);
    }
    return repaired;
}

struct Hunk {
    QList<PatchLine> lines;
    int oldStart = 0;
    int oldCount = 0;
    int newStart = 0;
    int newCount = 0;
};

// One hunk for the chosen rows first to last, all inside one run of rows between separators.
Hunk hunkOf(const DisplayLines& lines, const QSet<int>& chosen, int first, int last, bool reverse)
{
    QList<PatchLine> collected;
    int leading = 0;
    for (int row = first - 1; row >= 0 && leading < contextRows && isContent(lines.at(row)); --row) {
        if (const std::optional<PatchLine> line = patched(lines.at(row), chosen.contains(row), reverse)) {
            collected.prepend(*line);
            ++leading;
        }
    }
    for (int row = first; row <= last; ++row) {
        if (const std::optional<PatchLine> line = patched(lines.at(row), chosen.contains(row), reverse))
            collected.append(*line);
    }
    int trailing = 0;
    for (int row = last + 1; row < lines.size() && trailing < contextRows && isContent(lines.at(row)); ++row) {
        if (const std::optional<PatchLine> line = patched(lines.at(row), chosen.contains(row), reverse)) {
            collected.append(*line);
            ++trailing;
        }
    }

    Hunk hunk { .lines = repairFileEnd(collected) };
    for (const PatchLine& line : hunk.lines) {
        hunk.oldCount += line.isAddition() ? 0 : 1;
        hunk.newCount += line.isDeletion() ? 0 : 1;
    }
    int start = 0;
    for (const PatchLine& line : hunk.lines) {
        const std::optional<int>& number = reverse ? line.newNumber : line.oldNumber;
        if (number) {
            start = *number;
            break;
        }
    }
    if (!reverse) {
        hunk.oldStart = start;
        hunk.newStart = hunk.newCount == 0 ? start - 1 : (hunk.oldCount == 0 ? start + 1 : start);
    } else {
        hunk.newStart = start;
        hunk.oldStart = hunk.oldCount == 0 ? start - 1 : (hunk.newCount == 0 ? start + 1 : start);
    }
    return hunk;
}

} // namespace

bool fits(const FileStatus& file, bool staged)
{
    if (file.isConflict)
        return false;
    if ((staged ? file.index : file.worktree) != u'M')
        return false;
    if (!file.path.isDisplayable())
        return false;
    const QString display = file.path.display();
    return std::none_of(display.begin(), display.end(), [](QChar character) {
        return RefNames::isControl(character.unicode()) || character == u'"' || character == u'\\';
    });
}

QString forRows(const DisplayLines& lines, const QList<int>& rows, const GitPath& path, PatchAction action)
{
    const bool reverse = action != PatchAction::Stage;
    QList<int> sorted;
    for (const int row : rows) {
        if (row >= 0 && row < lines.size())
            sorted.append(row);
    }
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (std::none_of(sorted.begin(), sorted.end(), [&lines](int row) { return lines.at(row).isChange(); }))
        throw ArgumentException(QStringLiteral("A partial patch needs at least one chosen added or removed line."));
    const QSet<int> chosen(sorted.begin(), sorted.end());

    // Without the git header line git would read a blank and date-like text at the end of the name as a
    // timestamp and patch the file the rest of the name names; with it, the name is taken whole, and the
    // file lines must name the same file.
    const QString display = path.display();
    QString text = QStringLiteral("diff --git a/") + display + QStringLiteral(" b/") + display + QLatin1Char('\n')
        + QStringLiteral("--- a/") + display + QLatin1Char('\n') + QStringLiteral("+++ b/") + display
        + QLatin1Char('\n');
    // The lines that earlier hunks of this patch add (forward) or remove (reverse) move the later hunks on
    // the side git does not match against.
    int shift = 0;
    qsizetype next = 0;
    while (next < sorted.size()) {
        const int first = sorted.at(next);
        int last = first;
        qsizetype end = next + 1;
        while (end < sorted.size()) {
            bool separated = false;
            for (int row = last + 1; row <= sorted.at(end) && !separated; ++row)
                separated = !isContent(lines.at(row));
            if (separated)
                break;
            last = sorted.at(end);
            ++end;
        }
        next = end;

        Hunk hunk = hunkOf(lines, chosen, first, last, reverse);
        if (reverse) {
            hunk.oldStart += shift;
            shift += hunk.oldCount - hunk.newCount;
        } else {
            hunk.newStart += shift;
            shift += hunk.newCount - hunk.oldCount;
        }
        text += QStringLiteral("@@ -%1,%2 +%3,%4 @@\n")
                    .arg(QString::number(hunk.oldStart), QString::number(hunk.oldCount), QString::number(hunk.newStart),
                        QString::number(hunk.newCount));
        for (const PatchLine& line : hunk.lines) {
            text += line.text;
            if (line.hasCarriageReturn)
                text += QLatin1Char('\r');
            text += QLatin1Char('\n');
            if (line.noNewline)
                text += noNewlineMarker;
        }
    }
    return text;
}

} // namespace Orvo::Domain::HunkPatch

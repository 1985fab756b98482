#pragma once

#include "Domain/Merge/ConflictBlock.h"
#include "Domain/Merge/ConflictChoice.h"
#include "Domain/Merge/ConflictPart.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace Orvo::Domain {

// The conflict markers of a file that git left in conflict: the one place that reads the marker format and the one
// place that rewrites it. Pure and immutable.
class ConflictDocument {
public:
    ConflictDocument() = default;

    // Splits the text into lines and finds every conflict block, with markers of markerSize characters (at least
    // 1; anything less throws ArgumentOutOfRangeException). Nothing when the markers are incomplete, nested or out
    // of order; a text without markers gives a document without blocks.
    static std::optional<ConflictDocument> parse(const QString& text, int markerSize);

    // Each line with its own ending exactly as in the file; the last one has none when the text does not end with
    // a line feed.
    const QStringList& lines() const noexcept { return lines_; }
    // The blocks in file order; they never overlap.
    const QList<ConflictBlock>& blocks() const noexcept { return blocks_; }

    // The whole text with one block replaced by its first side, its second side or both; every other line, other
    // blocks' markers included, stays as it was. Throws ArgumentOutOfRangeException for a block index outside
    // blocks().
    QString take(int block, ConflictChoice choice) const;

    // What the conflict view shows: each block with up to three lines of context before and after it.
    QList<ConflictPart> parts() const;

    // The text split after every line feed; a non-empty tail is the last line.
    static QStringList splitLines(const QString& text);

    bool operator==(const ConflictDocument& other) const = default;

private:
    ConflictDocument(QStringList lines, QList<ConflictBlock> blocks)
        : lines_(std::move(lines))
        , blocks_(std::move(blocks))
    {
    }

    // The lines from first up to stop, each numbered as the numbers give for its index.
    QList<ConflictLine> lineRange(int first, int stop, const QList<int>& numbers) const;
    // For each line, its number in the first side's file and in the second side's (0 where it is no line of it).
    std::pair<QList<int>, QList<int>> sideNumbers() const;

    QStringList lines_;
    QList<ConflictBlock> blocks_;
};

} // namespace Orvo::Domain

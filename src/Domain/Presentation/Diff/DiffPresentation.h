#pragma once

#include "Domain/Diff/DisplayLines.h"
#include "Domain/Presentation/Syntax/LineTokens.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// One row of the split layout: the display line shown on the old side and the one on the new side;
// -1 leaves that side of the row empty.
struct DiffPair {
    int left = -1;
    int right = -1;

    bool operator==(const DiffPair& other) const = default;
};

// What a diff shows; set by whoever reads the diff, never by the builder.
struct DiffSource {
    QString path;
    QString version;

    bool operator==(const DiffSource& other) const = default;
};

// The display rows of one file diff in both layouts, with syntax colours, measures, counts and a label.
// Rows are indexes into the display lines, which share the diff's own lines rather than copy them.
struct DiffPresentation {
    Q_GADGET
    Q_PROPERTY(bool isNewFile MEMBER isNewFile)
    Q_PROPERTY(bool isDeletedFile MEMBER isDeletedFile)
    Q_PROPERTY(QString changeLabel MEMBER changeLabel)
    Q_PROPERTY(QString addedText MEMBER addedText)
    Q_PROPERTY(QString removedText MEMBER removedText)
    Q_PROPERTY(QString syntaxNotice MEMBER syntaxNotice)

public:
    // The unified layout: the content lines, with a separator row between hunks.
    DisplayLines lines;
    QList<DiffPair> splitRows;
    // For each display line, the split row that shows it.
    QList<int> unifiedToSplit;
    // Per display line, the colours of its old side and of its new side (one list of spans shared by both).
    LineTokens oldTokens;
    LineTokens newTokens;
    // "Plain text", "Syntax colors" or "Syntax color limit reached · remaining rows in plain text".
    QString syntaxNotice;
    std::optional<DiffSource> source;
    // The widest display line in display columns.
    int maxColumns = 0;
    // Decimal digits of the largest line number, at least 1.
    int numberDigits = 1;
    // "New File", "Deleted File", "Renamed", "Copied", "Conflict", "Modified" or empty.
    QString changeLabel;
    // "3 lines added"; empty when nothing was added.
    QString addedText;
    // "1 line removed"; empty when nothing was removed.
    QString removedText;
    bool isNewFile = false;
    bool isDeletedFile = false;
    // The diff mixes CRLF and LF line endings, so every line marks its ending.
    bool showsLineEndings = false;

    // The shared presentation without rows.
    static const DiffPresentation& empty();

    // The split row showing a display line; -1 for a negative index or when there are no lines.
    int toSplit(int line) const;
    // The display line of a split row (its old side, else its new side); -1 for a negative row or when
    // there are no rows.
    int toUnified(int row) const;
    // The index of a line equal to the given one, searched outward from the hint (after first, then
    // before); -1 when there is none.
    int indexOf(const PatchLine& line, int hint) const;

    bool operator==(const DiffPresentation& other) const = default;
};

} // namespace Orvo::Domain

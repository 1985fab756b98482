#pragma once

#include "Domain/Blame/FileBlame.h"
#include "Domain/Presentation/Syntax/SyntaxToken.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Orvo::Domain {

// One row of the blame view.
struct BlameRow {
    BlameLine line;
    // The line starts a block of consecutive lines from one commit.
    bool startsBlock = false;
    // The age shade: 0 for the oldest commit time in the file, 4 for the newest.
    int age = 0;
    // The block label on the first row of a block; empty on the others.
    QString label;
    SyntaxTokens tokens;

    bool operator==(const BlameRow& other) const = default;
};

namespace BlameRows {

// The colouring budget of one blame: the characters of the coloured lines, and the spans so far plus the
// length of the next line.
inline constexpr qint64 highlightCharacterLimit = 1000000;
inline constexpr qint64 highlightTokenLimit = 65536;

// One row per line, in order, with ages, blocks, labels and syntax colours chosen by the path.
QList<BlameRow> of(const FileBlame& blame, const QString& path, const QDateTime& now);
// The same, taking the lines over rather than copying them.
QList<BlameRow> of(FileBlame&& blame, const QString& path, const QDateTime& now);
// The syntax colours of each line in one language; lines beyond the budget stay plain.
QList<SyntaxTokens> highlight(const FileBlame& blame, int language);

} // namespace BlameRows

} // namespace Orvo::Domain

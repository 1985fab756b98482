#pragma once

#include "Domain/Diff/PatchLine.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringView>

#include <limits>

namespace Orvo::Domain::FileDiffText {

// The size and row limits of a diff.
inline constexpr qint64 sizeLimit = 5242880;
inline constexpr int rowLimit = 50000;
inline constexpr int lineCharacterLimit = 8192;
inline constexpr int previewRows = 200;
inline constexpr qint64 previewBytes = 65536;

// "Only the file mode changed · 100644 → 100755."
QString modeChanged(const QString& oldMode, const QString& newMode);

// "exceeds 5 MB, 50,000 rows or 8,192 characters per line."
const QString& exceeds();
// "first 200 rows / 64 KB"
const QString& bounded();

// A limited patch shown with its first rows.
const QString& limitedDiff();
// A limited file content shown with its first rows.
const QString& limitedContent();
// A limited patch that is not shown; a preview can be requested.
const QString& largeDiff();
// A limited file content that is not shown; a preview can be requested.
const QString& largeContent();
// A working file over the size limit that is not diffed; a preview can be requested.
const QString& largeFile();
// A requested bounded preview.
const QString& previewOnly();
// An object a partial clone left on the remote; nothing fetches it.
const QString& notDownloaded();
// The previewed working file of a conflict.
const QString& conflictedFile();

// The reasons a working file's diff is not shown, each on one line.
// A path git cannot be given as text: "Path with non-UTF-8 bytes · ...".
const QString& nonUtf8Path();
// A symbolic link on the way to the file: "Symbolic link or junction · ...".
const QString& linkNotRead();
// A folder git lists as a repository of its own: "Another Git repository inside this one · ...".
const QString& nestedRepository();

// The label of a change letter: "New File", "Copied", "Deleted File", "Renamed", "Conflict" or "Modified".
QString changeLabel(QChar letter);

// "3 lines added", "1 line removed (preview)"; empty when the count is 0.
QString lineCount(int count, const QString& verb, bool preview);

// The line is a change whose text starts with a byte-order mark after its marker.
bool startsWithBom(const PatchLine& line);
// Whether the unit at the index of a line's text is drawn as its escape "\uXXXX": a hidden mark (a direction
// control or a zero-width character, which would reorder or hide the code around it), except the byte-order mark
// that starts a file's first line, which the line's note tells of.
bool escapesAt(QStringView text, qsizetype index);
// How many units wider the shown text of text's units [from, to) is than they are: 3 for each tab, 5 for each
// escaped mark.
int widening(QStringView text, qsizetype from, qsizetype to);
// Where the escapes lie in the shown text of a line's text, those that start before the shown position given.
struct Escape {
    qsizetype start = 0;
    qsizetype length = 0;

    bool operator==(const Escape&) const = default;
};
QList<Escape> escapes(QStringView text, qsizetype before = std::numeric_limits<qsizetype>::max());

// The text drawn for a line: tabs as an arrow and blanks, carriage returns as a visible symbol, hidden marks as
// their escapes (escapesAt), and notes for a byte-order mark, a CRLF ending (when line endings are shown) and a
// missing final newline.
QString shown(const PatchLine& line, bool showLineEndings);
// The display width of shown().
int shownColumns(const PatchLine& line, bool showLineEndings);
// Display width: 2 for wide East Asian characters and the leading surrogates of emoji, else 1.
int columns(QChar unit);
int columns(QStringView text);

} // namespace Orvo::Domain::FileDiffText

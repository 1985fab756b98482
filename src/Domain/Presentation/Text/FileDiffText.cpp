/*
 * Produces the notices around a diff and the text drawn for its lines. shown() replaces tabs,
 * carriage returns and hidden marks and appends notes, while widening(), escapes() and
 * shownColumns() work out positions and widths of that result without building it. They have to
 * agree, so a change to a replacement in shown() needs the matching change in the constants and in
 * the other three. Positions count UTF-16 units, and columns count display width.
 */
#include "Domain/Presentation/Text/FileDiffText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Paths/HiddenMarks.h"

#include <algorithm>

namespace Orvo::Domain::FileDiffText {

namespace {

// shownColumns() adds the size() of these notes as their width, so they may contain only
// characters one column wide.
const QString bomNote = QStringLiteral("  · UTF-8 BOM");
const QString crlfNote = QStringLiteral("  · CRLF");
const QString noNewlineNote = QStringLiteral("  · No newline at end of file");
const QString tabShown = QStringLiteral("→   ");
// One unit replaces one unit, so widening() and escapes() can ignore carriage returns.
constexpr char16_t carriageReturnSymbol = u'\u240D';
// A tab becomes the four units of tabShown, which is 4 - 1 = 3 more than before.
constexpr int tabWidening = 3;
constexpr int escapeWidening = 5;

} // namespace

QString modeChanged(const QString& oldMode, const QString& newMode)
{
    return QStringLiteral("Only the file mode changed · ") + oldMode + QStringLiteral(" → ") + newMode
        + QLatin1Char('.');
}

const QString& exceeds()
{
    // The text ends with a period because largeDiff() and largeContent() put it last; bounded()
    // has none, as the sentences that use it go on. The numbers come from the constants and follow
    // a change to them.
    static const QString text = QStringLiteral("exceeds ") + Counted::megabytes(sizeLimit) + QStringLiteral(", ")
        + Counted::grouped(rowLimit) + QStringLiteral(" rows or ") + Counted::grouped(lineCharacterLimit)
        + QStringLiteral(" characters per line.");
    return text;
}

const QString& bounded()
{
    static const QString text = QStringLiteral("first ") + QString::number(previewRows) + QStringLiteral(" rows / ")
        + Counted::kilobytes(previewBytes);
    return text;
}

const QString& limitedDiff()
{
    static const QString text = QStringLiteral("Limited preview · first ") + QString::number(previewRows)
        + QStringLiteral(" diff rows, long lines clipped.");
    return text;
}

const QString& limitedContent()
{
    static const QString text = QStringLiteral("Limited preview · first ") + QString::number(previewRows)
        + QStringLiteral(" rows, long lines clipped.");
    return text;
}

const QString& largeDiff()
{
    static const QString text = QStringLiteral("Large diff · ") + exceeds();
    return text;
}

const QString& largeContent()
{
    static const QString text = QStringLiteral("Large content · ") + exceeds();
    return text;
}

const QString& largeFile()
{
    // Only the size limit is named here, so exceeds() with its row and line limits is not reused.
    static const QString text = QStringLiteral("Large file · exceeds ") + Counted::megabytes(sizeLimit)
        + QStringLiteral(". Load a bounded content preview to inspect the beginning.");
    return text;
}

const QString& notDownloaded()
{
    static const QString text = QStringLiteral("Content not downloaded · this version of the file is not in the local "
                                               "repository; a partial clone leaves it on the remote, and Orvo does "
                                               "not fetch it.");
    return text;
}

const QString& previewOnly()
{
    static const QString text = QStringLiteral("Content preview only · ") + bounded()
        + QStringLiteral(", long lines clipped. This is not a complete diff.");
    return text;
}

const QString& conflictedFile()
{
    static const QString text = QStringLiteral("Conflicted working file · ") + bounded()
        + QStringLiteral(". Review conflict markers, edit externally, then stage the resolution.");
    return text;
}

const QString& nonUtf8Path()
{
    static const QString text
        = QStringLiteral("Path with non-UTF-8 bytes · identity is preserved; a text preview is unavailable.");
    return text;
}

const QString& linkNotRead()
{
    static const QString text = QStringLiteral("Symbolic link or junction · target contents are not read.");
    return text;
}

const QString& nestedRepository()
{
    static const QString text
        = QStringLiteral("Another Git repository inside this one · its changes show when you open it on its own.");
    return text;
}

QString changeLabel(QChar letter)
{
    // An untracked file, '?', shares the label of an added one. Letters without a case of their
    // own, such as 'M', read as "Modified".
    switch (letter.unicode()) {
    case u'?':
    case u'A': return QStringLiteral("New File");
    case u'C': return QStringLiteral("Copied");
    case u'D': return QStringLiteral("Deleted File");
    case u'R': return QStringLiteral("Renamed");
    case u'U': return QStringLiteral("Conflict");
    default: return QStringLiteral("Modified");
    }
}

QString lineCount(int count, const QString& verb, bool preview)
{
    if (count == 0)
        return {};
    QString text = Counted::of(count, QStringLiteral("line")) + QLatin1Char(' ') + verb;
    if (preview)
        text += QLatin1String(" (preview)");
    return text;
}

bool startsWithBom(const PatchLine& line)
{
    // Index 0 holds the diff marker, so the line's own text starts at index 1; the size check
    // keeps at(1) in range.
    return line.isChange() && line.text.size() > 1 && line.text.at(1) == QChar(0xFEFF);
}

bool escapesAt(QStringView text, qsizetype index)
{
    const char16_t c = text.at(index).unicode();
    // The exception holds for index 1 alone, the first position after the diff marker. The index
    // must lie inside the text.
    return isHiddenMark(c) && !(index == 1 && c == 0xFEFF);
}

int widening(QStringView text, qsizetype from, qsizetype to)
{
    // from is clamped first because it is the lower bound for to, and std::clamp needs bounds in
    // order. A range that reaches too far is cut, and a reversed one counts as empty and gives 0.
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    int width = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (text.at(i) == QLatin1Char('\t'))
            width += tabWidening;
        else if (escapesAt(text, i))
            width += escapeWidening;
    }
    return width;
}

QList<Escape> escapes(QStringView text, qsizetype before)
{
    QList<Escape> found;
    long long shift = 0;
    // i + shift is where unit i starts in the shown text. With the diff marker at 0, a tab at 1
    // and a hidden mark at 2, shift is 3 at the mark, so its escape starts at 5 with length 6, and
    // it is listed only if before is greater than 5.
    for (qsizetype i = 0; i < text.size() && i + shift < before; ++i) {
        if (text.at(i) == QLatin1Char('\t')) {
            shift += tabWidening;
        } else if (escapesAt(text, i)) {
            found.append(Escape { .start = i + shift, .length = 1 + escapeWidening });
            shift += escapeWidening;
        }
    }
    return found;
}

QString shown(const PatchLine& line, bool showLineEndings)
{
    QString text;
    text.reserve(line.text.size());
    const QStringView raw(line.text);
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\t'))
            text += tabShown;
        else if (c == QLatin1Char('\r'))
            text += QChar(carriageReturnSymbol);
        else if (escapesAt(raw, i))
            appendEscape(text, c.unicode());
        else
            text += c;
    }
    // Notes follow the whole text of the line, so they do not move the positions that widening()
    // and escapes() give.
    if (startsWithBom(line))
        text += bomNote;
    if (showLineEndings && line.hasCarriageReturn)
        text += crlfNote;
    if (line.noNewline)
        text += noNewlineNote;
    return text;
}

int shownColumns(const PatchLine& line, bool showLineEndings)
{
    // A tab counts as one column here and gets three more from widening(), which makes the four of
    // tabShown: "+", a tab and "a" give 3 + 3 = 6.
    int width = columns(line.text);
    width += widening(line.text, 0, line.text.size());
    if (startsWithBom(line))
        width += static_cast<int>(bomNote.size());
    if (showLineEndings && line.hasCarriageReturn)
        width += static_cast<int>(crlfNote.size());
    if (line.noNewline)
        width += static_cast<int>(noNewlineNote.size());
    return width;
}

int columns(QChar unit)
{
    const char16_t code = unit.unicode();
    // Each unit is judged without its neighbours, and the bounds are inclusive: 0x115F is wide,
    // 0x1160 is not.
    const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0xA4CF)
        || (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xD83C && code <= 0xD83E)
        || (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFE30 && code <= 0xFE6F)
        || (code >= 0xFF00 && code <= 0xFF60) || (code >= 0xFFE0 && code <= 0xFFE6);
    return wide ? 2 : 1;
}

int columns(QStringView text)
{
    // Empty text has width 0. Tabs count as one column, which shownColumns() relies on when it
    // adds the widening.
    int width = 0;
    for (const QChar unit : text)
        width += columns(unit);
    return width;
}

} // namespace Orvo::Domain::FileDiffText

/*
 * Turns git's raw records, patch text and plain file content into the diff model. Patches and
 * content share one line reader, which separates line endings from text, and one row collector,
 * which clips long lines and stops when full. Patch lines also pass in order through the hunk
 * state, which gives them their kind and numbers. Binary input ends either path at once with a
 * message and no lines.
 */
#include "Infrastructure/Git/Diff/FileDiffParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/FileDiffText.h"
#include "Infrastructure/Git/Diff/PatchHunk.h"
#include "Infrastructure/Git/Diff/PatchLines.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include <optional>

namespace Orvo::Infrastructure {

namespace {

const QString noNewlineMarker = QStringLiteral("\\ No newline at end of file");

// Bytes outside ASCII read as '?'.
QString asciiText(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const auto byte = static_cast<unsigned char>(bytes[index]);
        text[index] = QChar(byte < 0x80 ? char16_t(byte) : u'?');
    }
    return text;
}

// The rest of the first text that has the prefix: "old mode 100644" with "old mode " gives
// "100644".
std::optional<QString> restAfterFirst(const QStringList& texts, QLatin1String prefix)
{
    for (const QString& text : texts) {
        if (text.startsWith(prefix))
            return text.sliced(prefix.size());
    }
    return std::nullopt;
}

} // namespace

// Yields one line per call and moves past its line feed. "a\r\nb" gives "a" with both flags set,
// then "b" with neither; a final line feed does not produce an extra empty line.
bool FileDiffParser::LineReader::next(Line& line)
{
    if (position_ >= bytes_.size())
        return false;
    const qsizetype feed = bytes_.indexOf('\n', position_);
    QByteArrayView content;
    if (feed < 0) {
        // A last line without a line feed keeps a trailing carriage return in its text, since it
        // is not part of a line ending.
        content = bytes_.sliced(position_);
        position_ = bytes_.size();
        line.lineFeed = false;
        line.carriageReturn = false;
    } else {
        content = bytes_.sliced(position_, feed - position_);
        position_ = feed + 1;
        line.lineFeed = true;
        line.carriageReturn = !content.isEmpty() && content.back() == '\r';
        if (line.carriageReturn)
            content.chop(1);
    }
    line.text = GitBytes::decodeLenient(content);
    return true;
}

// Records alternate between header and path, which holds only while rename detection is off: a
// rename would carry two paths and shift the pairs.
QList<Domain::FileDiffMetadata> FileDiffParser::metadata(const QByteArray& output)
{
    const QList<QByteArray> records = NulRecordReader::recordList(output);
    QList<Domain::FileDiffMetadata> entries;
    entries.reserve(records.size() / 2);
    for (qsizetype index = 0; index < records.size(); index += 2) {
        // An odd count means the last header has no path.
        if (index + 1 >= records.size())
            throw Domain::FormatException(QStringLiteral("Incomplete raw diff."));
        RawHeader header = rawHeader(records.at(index));
        entries.append(Domain::FileDiffMetadata { .path = Domain::GitPath(records.at(index + 1)),
            .status = std::move(header.status),
            .oldMode = std::move(header.oldMode),
            .newMode = std::move(header.newMode),
            .oldObject = std::move(header.oldObject),
            .newObject = std::move(header.newObject) });
    }
    return entries;
}

// Expects exactly five fields, as in ":100644 100755 <old id> <new id> M"; the colon is dropped
// from the first mode.
FileDiffParser::RawHeader FileDiffParser::rawHeader(QByteArrayView header)
{
    const QStringList fields = asciiText(header).split(u' ');
    if (fields.size() != 5 || !fields.front().startsWith(u':'))
        throw Domain::FormatException(QStringLiteral("Invalid raw diff."));
    return RawHeader { fields.at(0).sliced(1), fields.at(1), fields.at(2), fields.at(3), fields.at(4) };
}

Domain::FileDiff FileDiffParser::patch(
    const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView bytes, bool preview, bool truncated)
{
    PatchLines lines(truncated);
    // The extra one is for a last line that has no line feed.
    lines.reserveFor(bytes.count('\n') + 1);
    PatchHunk hunk;
    QStringList headerTexts;
    bool contentSeen = false;
    LineReader reader(bytes);
    Line line;
    while (reader.next(line)) {
        QString text = lines.clip(std::move(line.text));
        // Content lines of a patch start with a space, plus or minus, so file text with these
        // words does not match.
        if (text.size() >= 13 && text.startsWith(QLatin1String("Binary files ")))
            return Domain::FileDiff { .metadata = metadata,
                .lines = {},
                .kind = Domain::DiffContentKind::Binary,
                .message = binaryPatchMessage(),
                .canPreview = false,
                .isLfsContent = false };
        // The marker describes the line before it and does not become a row. If there is no line
        // to mark, it is handled like other text.
        if (text == noNewlineMarker && lines.removeTerminatorOfLast())
            continue;
        // Tested only once a further line has arrived, so a patch that exactly fills the rows is
        // not called limited. The marker is handled earlier and can still reach the last row.
        if (lines.isFull()) {
            lines.setLimited();
            break;
        }
        Domain::PatchLine patchLine = hunk.readLine(text, line.carriageReturn);
        if (patchLine.isHeader())
            headerTexts.append(patchLine.text);
        else
            contentSeen = true;
        lines.add(std::move(patchLine));
    }
    // Header texts explain the diff only when no content line was seen.
    const QString message = contentSeen ? QString() : withoutContent(headerTexts);
    return lines.toDiff(
        metadata, preview, Domain::FileDiffText::limitedDiff(), Domain::FileDiffText::largeDiff(), message);
}

Domain::FileDiff FileDiffParser::newContent(const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView bytes,
    bool preview, bool limited, bool asContext, bool oldSide)
{
    // One NUL anywhere in the given bytes makes the content binary, before any row is built.
    if (bytes.contains('\0'))
        return Domain::FileDiff { .metadata = metadata,
            .lines = {},
            .kind = Domain::DiffContentKind::Binary,
            .message = binaryContentMessage(),
            .canPreview = false,
            .isLfsContent = false };
    PatchLines lines(limited);
    lines.reserveFor(bytes.count('\n') + 1);
    const QChar marker = asContext ? QChar(u' ') : QChar(u'+');
    LineReader reader(bytes);
    Line line;
    while (reader.next(line)) {
        if (lines.isFull()) {
            lines.setLimited();
            break;
        }
        // The marker is put in front before clipping, so it counts towards the clipped length.
        QString text = lines.clip(marker + line.text);
        // Rows already collected give the number, so the first line is 1.
        const int number = static_cast<int>(lines.lines().size()) + 1;
        // Limited content may have been cut in mid-line, so its missing line feed says nothing
        // about the end of the file.
        const bool noNewline = !lines.limited() && !line.lineFeed;
        // Just one of the two numbers is set, according to the side the content belongs to.
        lines.add(Domain::PatchLine { .kind = marker,
            .text = std::move(text),
            .oldNumber = oldSide ? std::optional<int>(number) : std::nullopt,
            .newNumber = oldSide ? std::nullopt : std::optional<int>(number),
            .hasCarriageReturn = line.carriageReturn,
            .noNewline = noNewline });
    }
    // Both functions return references to static strings, so this reference stays valid.
    const QString& message = lines.lines().isEmpty() ? newEmptyFileMessage() : newFileMessage();
    return lines.toDiff(
        metadata, preview, Domain::FileDiffText::limitedContent(), Domain::FileDiffText::largeContent(), message);
}

// Explains a patch that has headers but no content lines, such as an empty file or a mode change.
QString FileDiffParser::withoutContent(const QStringList& headerTexts)
{
    const bool newFile = restAfterFirst(headerTexts, QLatin1String("new file mode ")).has_value();
    const bool deletedFile = restAfterFirst(headerTexts, QLatin1String("deleted file mode ")).has_value();
    // When both headers occur, as with one empty file deleted and another added, neither sentence
    // fits and the checks go on.
    if (newFile != deletedFile)
        return newFile ? newEmptyFileMessage() : emptyFileDeletedMessage();
    const std::optional<QString> oldMode = restAfterFirst(headerTexts, QLatin1String("old mode "));
    const std::optional<QString> newMode = restAfterFirst(headerTexts, QLatin1String("new mode "));
    // Needs both modes: "old mode 100644" and "new mode 100755" name the change. The "new file
    // mode" header does not match this prefix.
    if (oldMode && newMode)
        return Domain::FileDiffText::modeChanged(*oldMode, *newMode);
    return noContentChangesMessage();
}

// Like the message functions below, this returns a string created on the first call and kept until
// the program ends.
const QString& FileDiffParser::binaryPatchMessage()
{
    static const QString text = QStringLiteral("Binary file · a text diff is not available.");
    return text;
}

const QString& FileDiffParser::binaryContentMessage()
{
    static const QString text = QStringLiteral("Binary file · a text preview is not available.");
    return text;
}

const QString& FileDiffParser::newFileMessage()
{
    static const QString text = QStringLiteral("New file · all content is added.");
    return text;
}

const QString& FileDiffParser::newEmptyFileMessage()
{
    static const QString text = QStringLiteral("New empty file.");
    return text;
}

const QString& FileDiffParser::emptyFileDeletedMessage()
{
    static const QString text = QStringLiteral("Empty file deleted.");
    return text;
}

const QString& FileDiffParser::noContentChangesMessage()
{
    static const QString text = QStringLiteral("No content changes in this source.");
    return text;
}

} // namespace Orvo::Infrastructure

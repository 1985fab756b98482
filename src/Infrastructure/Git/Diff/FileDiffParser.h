#pragma once

#include "Domain/Diff/FileDiff.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// Turns what git prints for one file into the diff model: the records of a "diff --raw -z" run become
// file identities, a unified patch becomes numbered lines, and the plain bytes of a file become a diff
// of added (or context) lines. Enforces the row and line-length limits and recognises binary content.
// Performs no I/O.
class FileDiffParser {
public:
    FileDiffParser() = delete;

    // One line of diff text: decoded leniently, without its line feed and without the carriage return
    // before it (which sets carriageReturn).
    struct Line {
        QString text;
        bool carriageReturn = false;
        bool lineFeed = false;

        bool operator==(const Line& other) const = default;
    };

    // Reads lines one by one from bytes that must outlive it. A line ends at each LF; bytes that end
    // with LF yield no empty line after it; a last line without LF has lineFeed false and keeps a CR it
    // ends with.
    class LineReader {
    public:
        explicit LineReader(QByteArrayView bytes)
            : bytes_(bytes)
        {
        }
        // The next line, or false at the end.
        bool next(Line& line);

    private:
        QByteArrayView bytes_;
        qsizetype position_ = 0;
    };

    // The five fields of a raw diff header, in git's order of printing them apart from the status.
    struct RawHeader {
        QString oldMode;
        QString newMode;
        QString oldObject;
        QString newObject;
        QString status;

        bool operator==(const RawHeader& other) const = default;
    };

    static LineReader readLines(QByteArrayView bytes) { return LineReader(bytes); }

    // The entries of a "diff --raw -z" output without rename detection: a header record and a path
    // record per file. Throws FormatException "Missing NUL terminator.", "Incomplete raw diff." or
    // "Invalid raw diff.".
    static QList<Domain::FileDiffMetadata> metadata(const QByteArray& output);
    // ":" and five space-separated fields; throws FormatException "Invalid raw diff." otherwise.
    static RawHeader rawHeader(QByteArrayView header);

    // The unified patch of one file. preview: the user asked for a bounded look at an over-limit diff;
    // truncated: the output was cut at the runner's byte limit.
    static Domain::FileDiff patch(
        const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView bytes, bool preview, bool truncated);
    // File content as a diff: every line an addition, or a context line with asContext, numbered from 1
    // on the new side, or on the old side with oldSide. limited: the caller read only part of it.
    static Domain::FileDiff newContent(const QList<Domain::FileDiffMetadata>& metadata, QByteArrayView bytes,
        bool preview, bool limited, bool asContext, bool oldSide);
    // The message of a patch that has header lines only.
    static QString withoutContent(const QStringList& headerTexts);

    static const QString& binaryPatchMessage();
    static const QString& binaryContentMessage();
    static const QString& newFileMessage();
    static const QString& newEmptyFileMessage();
    static const QString& emptyFileDeletedMessage();
    static const QString& noContentChangesMessage();
};

} // namespace Orvo::Infrastructure

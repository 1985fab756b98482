#pragma once

#include "Domain/Blame/FileBlame.h"
#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace Orvo::Infrastructure {

class GitRecordStream;

// Parses the output of git's "blame --porcelain" into a FileBlame: one line per line of the file, each
// pointing to the commit that last changed it. Works on the raw bytes; paths are unquoted byte by byte.
// Every failure is a FormatException with a fixed sentence; nothing is returned in part.
class BlamePorcelain {
public:
    BlamePorcelain() = delete;

    // The most lines a blame holds: a file longer than this (which no one reads line by line) fails with
    // GitOutputLimitException rather than filling memory. Each line is bounded by GitRecordStream::RecordLimit.
    static constexpr qsizetype LineLimit = 1'000'000;
    // The lines handed over first while a longer blame is read: more than a screen holds.
    static constexpr qsizetype FirstLines = 200;

    // The key lines of one entry: key → value bytes; a later equal key replaces the earlier.
    using Keys = QHash<QString, QByteArray>;

    static Domain::FileBlame parse(QByteArrayView output);
    // The same read line by line from git's output as it comes (a stream of line-feed records). When the output holds
    // more than FirstLines lines, `first` takes those (once) as soon as the next one starts.
    static Domain::FileBlame read(
        GitRecordStream& lines, const Domain::CancellationToken& token, const Domain::BlameFirstLines& first = {});

    // The bytes from the position to the next line feed, which the position then passes.
    // Throws "Incomplete blame output." when no line feed follows.
    static QByteArrayView nextLine(QByteArrayView output, qsizetype& position);
    // A required key's value; throws "Incomplete blame commit." without it.
    static QByteArray field(const Keys& keys, const QString& key);
    // Digits only, 32-bit; throws "Invalid blame line number." otherwise.
    static int number(const QString& text);
    // Digits only, seconds since 1970 up to the end of the year 9999, offset zero;
    // throws "Invalid blame time." otherwise.
    static QDateTime time(QByteArrayView bytes);
    // A new commit from the keys of its first header.
    static Domain::BlameCommit commit(const QString& id, const Keys& keys);
    // A copy of the commit with the path and previous commit of this group.
    static Domain::BlameCommit located(const Domain::BlameCommit& commit, const Keys& keys);
    // A value in double quotes with its C-style escapes resolved; any other value unchanged.
    static QByteArray unquote(QByteArrayView value);
    // The byte a backslash escape other than an octal one stands for; the escape letter otherwise.
    static char escaped(char letter);
    // The byte of the three octal digits at the position; throws "Invalid blame path." otherwise.
    static char octal(QByteArrayView digits);
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Merge/ConflictText.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <utility>

namespace Orvo::Infrastructure {

// Reads a conflicted working file for the conflict view, and counts conflict start markers in files or streams that
// cannot be shown as text. Links, missing files, files over 2 MiB, files with a zero byte and files that are not
// valid UTF-8 are not read as text: each gets a sentence that tells the user what to do instead. Nothing is read past
// the 2 MiB limit: a longer file is not counted, and a longer stream only up to the limit. Stateless.
class ConflictFileText {
public:
    static constexpr qint64 textLimit = 2097152;

    // Counts the lines that are start markers (markerSize "<", then the end of the line, a space or a tab) in bytes
    // given piece by piece. A leading byte-order mark selects UTF-8, UTF-16 or UTF-32; otherwise every byte is one
    // Latin-1 character, so no input fails. Lines end at a line feed, a carriage return, or both.
    class MarkerCounter {
    public:
        explicit MarkerCounter(int markerSize);
        void add(QByteArrayView bytes);
        // The start markers the bytes added so far decide: an unfinished last line counts only once a space or tab
        // after its markers has decided it.
        int counted() const;
        // The count, once all bytes were added.
        int finish();

    private:
        enum class Encoding { Unknown, Bytes, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

        void detect();
        void addUnits(QByteArrayView bytes);
        void unit(char32_t value);
        void endLine();

        int size_;
        Encoding encoding_ = Encoding::Unknown;
        QByteArray pending_;
        int lead_ = 0;
        bool open_ = true;
        int count_ = 0;
    };

    ConflictFileText() = delete;

    // The text of the working file at path (relative to root), or the reason it is not shown. Throws IOException
    // "Path outside repository." for a path that leaves the working tree, and IOException or AccessDeniedException
    // when the file cannot be read; OperationCanceledException when cancelled.
    static Domain::ConflictText read(
        const QString& root, const QString& path, int markerSize, const Domain::CancellationToken& token);

    // The conflict text of file bytes: strict UTF-8 (a leading byte-order mark stays as U+FEFF) with the SHA-256 of
    // the bytes, or the not-text sentence for a zero byte or an invalid sequence.
    static Domain::ConflictText from(QByteArrayView bytes, int markerSize);

    // Whether the working file could be counted (not a link, present, a regular file of at most textLimit bytes)
    // and its start markers; (false, 0) otherwise.
    static std::pair<bool, int> countMarkers(
        const QString& root, const QString& path, int markerSize, const Domain::CancellationToken& token);

    // The start markers found in the first textLimit bytes of a stream.
    struct StreamCount {
        // The stream ended within the limit, so every start marker was counted.
        bool whole = false;
        // All start markers of a whole stream; of a longer one, those on its lines that ended within the limit.
        int markers = 0;

        bool operator==(const StreamCount& other) const = default;
    };
    // Reads at most textLimit + 1 bytes of the stream, which stays open.
    static StreamCount countMarkers(GitOutputStream& stream, int markerSize, const Domain::CancellationToken& token);
    // The start markers of bytes held in memory.
    static int countMarkers(QByteArrayView bytes, int markerSize);

    static QString linkMessage();
    static QString deletedMessage();
    static QString notTextMessage();
};

} // namespace Orvo::Infrastructure

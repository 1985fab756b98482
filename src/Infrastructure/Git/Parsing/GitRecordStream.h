#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Orvo::Infrastructure {

class GitOutputStream;

// Reads records of a known number of NUL-terminated fields from git's output (the "-z" formats), or of
// fields ended by another byte (line feeds: one line a record), through a bounded buffer, so that huge
// outputs are parsed without holding them whole.
// One per read; not shared between threads.
class GitRecordStream {
public:
    static constexpr int BufferSize = 16384;
    // The most bytes one record may have.
    static constexpr int RecordLimit = 2097152;

    explicit GitRecordStream(GitOutputStream& stream, char terminator = '\0');

    GitRecordStream(const GitRecordStream&) = delete;
    GitRecordStream& operator=(const GitRecordStream&) = delete;

    // Reads the next record of `fields` NUL-terminated fields (at least 1). The record holds the
    // inner NULs that separate its fields, not the final one. Returns nothing at the end of the
    // stream. The view stays valid only until the next read on this stream.
    // Throws ArgumentOutOfRangeException for fewer than 1 field, FormatException
    // "Incomplete Git record." when the stream ends inside a record, GitOutputLimitException for
    // a record over the limit, and OperationCanceledException when the token is cancelled.
    std::optional<QByteArrayView> read(const Domain::CancellationToken& token, int fields);

private:
    // One read into the beginning of the buffer; false at the end of the stream.
    bool fill(const Domain::CancellationToken& token);
    // Scans the unread bytes for NULs, lowering `remaining` for each; returns the index of the NUL
    // that ends the record, or -1 when the buffer ends first.
    qsizetype endOfRecord(int& remaining) const;

    GitOutputStream& stream_;
    char terminator_;
    QByteArray buffer_;
    // A record that crossed a refill, collected here.
    QByteArray spill_;
    int start_ = 0;
    int end_ = 0;
};

} // namespace Orvo::Infrastructure

/*
 * Cuts a stream into records through one fixed buffer, in which start_ and end_ bound the unread
 * bytes. A record lying wholly in the buffer is returned as a view into it; one that crosses a
 * refill is gathered in spill_ first. read() calls fill() only when no unread bytes are left,
 * because fill() overwrites the buffer from its beginning.
 */
#include "Infrastructure/Git/Parsing/GitRecordStream.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"

#include <algorithm>
#include <cstring>

namespace Orvo::Infrastructure {

GitRecordStream::GitRecordStream(GitOutputStream& stream, char terminator)
    : stream_(stream)
    , terminator_(terminator)
    , buffer_(BufferSize, Qt::Uninitialized)
{
}

std::optional<QByteArrayView> GitRecordStream::read(const Domain::CancellationToken& token, int fields)
{
    if (fields < 1)
        throw Domain::ArgumentOutOfRangeException(
            QStringLiteral("Specified argument was out of the range of valid values. (Parameter 'fields')"));

    int remaining = fields;
    bool spilled = false;
    spill_.clear();
    for (;;) {
        token.throwIfCancellationRequested();
        if (start_ != end_) {
            // Lowers remaining for each terminator passed, so the count carries on across refills
            // and bytes already spilled are not scanned again.
            const qsizetype nul = endOfRecord(remaining);
            const bool complete = nul >= 0;
            const int partEnd = complete ? static_cast<int>(nul) : end_;
            const int partLength = partEnd - start_;
            // Checked before appending, so spill_ never outgrows the limit; a record of exactly
            // RecordLimit bytes is still accepted.
            if (static_cast<qint64>(spill_.size()) + partLength > RecordLimit)
                throw GitOutputLimitException();
            const char* part = buffer_.constData() + start_;
            if (complete && !spilled) {
                start_ = partEnd + 1;
                return QByteArrayView(part, partLength);
            }
            spill_.append(part, partLength);
            spilled = true;
            // For an unfinished record partEnd equals end_, which empties the window and makes the
            // next round refill.
            start_ = partEnd;
            if (complete) {
                ++start_;
                return QByteArrayView(spill_);
            }
            continue;
        }
        if (fill(token))
            continue;
        // Inner terminators are spilled too, so a stream ending after "a\0" when two fields were
        // asked for fails here instead of looking like a normal end.
        if (!spill_.isEmpty())
            throw Domain::FormatException(QStringLiteral("Incomplete Git record."));
        return std::nullopt;
    }
}

bool GitRecordStream::fill(const Domain::CancellationToken& token)
{
    const qint64 count = stream_.read(buffer_.data(), BufferSize, token);
    start_ = 0;
    end_ = count > 0 ? static_cast<int>(std::min<qint64>(count, BufferSize)) : 0;
    return end_ > 0;
}

qsizetype GitRecordStream::endOfRecord(int& remaining) const
{
    const char* data = buffer_.constData();
    const char* at = data + start_;
    const char* stop = data + end_;
    while (at < stop) {
        const void* nul = std::memchr(at, terminator_, static_cast<size_t>(stop - at));
        if (!nul)
            return -1;
        const char* found = static_cast<const char*>(nul);
        // The index counts from the start of the buffer, not from start_. For two fields in
        // "a\0b\0c" it is 3, so the record is "a\0b" and reading resumes at 4.
        if (--remaining == 0)
            return found - data;
        at = found + 1;
    }
    return -1;
}

} // namespace Orvo::Infrastructure

#pragma once

// Output streams of git for tests of the infrastructure (the domain tests do not link them).

#include "Infrastructure/Git/Processes/GitOutputStream.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace Orvo::Tests {

// Hands out fixed bytes in chunks of at most `chunk` bytes, as a pipe would, so that records
// cross the reader's refills.
class ChunkedStream : public Infrastructure::GitOutputStream {
public:
    ChunkedStream(QByteArray bytes, qint64 chunk)
        : bytes_(std::move(bytes))
        , chunk_(chunk)
    {
    }

    qint64 read(char* buffer, qint64 size, const Domain::CancellationToken& token) override
    {
        token.throwIfCancellationRequested();
        const qint64 count = std::min({ size, chunk_, static_cast<qint64>(bytes_.size()) - position_ });
        std::memcpy(buffer, bytes_.constData() + position_, static_cast<size_t>(count));
        position_ += count;
        ++reads_;
        return count;
    }

    // How far the reader has taken the bytes.
    qint64 position() const { return position_; }
    int reads() const { return reads_; }

private:
    QByteArray bytes_;
    qint64 chunk_;
    qint64 position_ = 0;
    int reads_ = 0;
};

// Everything a stream has left, read to its end.
inline QByteArray readAll(Infrastructure::GitOutputStream& stream, const Domain::CancellationToken& token)
{
    QByteArray all;
    char buffer[4096];
    for (qint64 n; (n = stream.read(buffer, sizeof buffer, token)) > 0;)
        all.append(buffer, n);
    return all;
}

} // namespace Orvo::Tests

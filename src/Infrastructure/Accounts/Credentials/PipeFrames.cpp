/*
 * Sends and receives length-prefixed messages over a file descriptor, waiting with cancellation
 * before each transfer. The write and read functions agree on a 4-byte little-endian header and on
 * one size limit, which each checks for itself. Two helpers below them loop until the wanted
 * number of bytes has moved, since one system call may move fewer.
 */
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Infrastructure/Accounts/Credentials/CancellableWait.h"

#include <sys/socket.h>

#include <cerrno>
#include <cstdint>

namespace Orvo::Infrastructure::PipeFrames {

namespace {

// MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE signal that could end
// the process. A descriptor that is not a socket makes send fail with ENOTSOCK, and plain write
// takes over.
void writeAll(int fd, const char* data, qsizetype size, const CancellableWait& wait)
{
    while (size > 0) {
        wait.until(fd, POLLOUT);
        ssize_t written = ::send(fd, data, static_cast<size_t>(size), MSG_NOSIGNAL);
        if (written < 0 && errno == ENOTSOCK)
            written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            // An interrupted call or a descriptor that is not ready after all is no failure: the
            // loop waits again, which also looks at the token again.
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            throw Domain::IOException(Domain::SystemErrors::text(errno));
        }
        data += written;
        size -= written;
    }
}

void readExactly(int fd, char* data, qsizetype size, const CancellableWait& wait)
{
    while (size > 0) {
        wait.until(fd, POLLIN);
        const ssize_t received = ::read(fd, data, static_cast<size_t>(size));
        if (received < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            throw Domain::IOException(Domain::SystemErrors::text(errno));
        }
        // Zero bytes mean the other end has closed; without this check the loop would spin, as
        // size would stop shrinking.
        if (received == 0)
            throw Domain::IOException(QStringLiteral("Unable to read beyond the end of the stream."));
        data += received;
        size -= received;
    }
}

} // namespace

void write(int fd, QByteArrayView payload, const Domain::CancellationToken& token)
{
    if (payload.size() > maximumPayload)
        throw Domain::InvalidDataException(QStringLiteral("IPC frame too large."));
    // The cast cannot lose bits, because the limit was checked first. A payload of 300 bytes
    // (0x012C) gets the header 2C 01 00 00.
    const auto length = static_cast<std::uint32_t>(payload.size());
    const char header[4] = { static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
        static_cast<char>((length >> 16) & 0xFF), static_cast<char>((length >> 24) & 0xFF) };
    const CancellableWait wait(token);
    writeAll(fd, header, 4, wait);
    writeAll(fd, payload.data(), payload.size(), wait);
}

QByteArray read(int fd, const Domain::CancellationToken& token)
{
    const CancellableWait wait(token);
    // Unsigned, so that a byte of 0x80 or more is not sign-extended when it is shifted into the
    // length.
    unsigned char header[4] = {};
    readExactly(fd, reinterpret_cast<char*>(header), 4, wait);
    const std::uint32_t length = std::uint32_t(header[0]) | (std::uint32_t(header[1]) << 8)
        | (std::uint32_t(header[2]) << 16) | (std::uint32_t(header[3]) << 24);
    // Compared as unsigned and before the allocation, so a length with the top bit set counts as
    // too large rather than as negative.
    if (length > static_cast<std::uint32_t>(maximumPayload))
        throw Domain::InvalidDataException(QStringLiteral("Invalid IPC frame size."));
    // The buffer may start uninitialised because it is returned only when readExactly has filled
    // it. A length of 0 reads nothing more and gives an empty payload.
    QByteArray payload(static_cast<qsizetype>(length), Qt::Uninitialized);
    readExactly(fd, payload.data(), payload.size(), wait);
    return payload;
}

} // namespace Orvo::Infrastructure::PipeFrames

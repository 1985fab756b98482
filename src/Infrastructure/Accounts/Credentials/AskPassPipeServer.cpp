/*
 * Listens on a Unix socket in the runtime folder and answers askpass clients one after another on
 * the calling thread. The accept loop in `serve` waits on the listener with the server's lifetime
 * token, drops peers of other users and hands each remaining connection to `answer`. That method
 * reads one framed request, passes it to the authorisation function and writes one framed reply.
 * Errors up to and including `accept4` end `serve`, while errors inside `answer` end only that
 * connection.
 */
#include "Infrastructure/Accounts/Credentials/AskPassPipeServer.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Infrastructure/Accounts/Credentials/AskPassEndpoint.h"
#include "Infrastructure/Accounts/Credentials/CancellableWait.h"
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"
#include "Infrastructure/Git/Processes/Descriptor.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace Orvo::Infrastructure {

namespace {

constexpr auto connectionLimit = std::chrono::seconds(5);

// The bound socket file, removed when serving ends.
class BoundSocket {
public:
    explicit BoundSocket(QByteArray path)
        : path_(std::move(path))
    {
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    ~BoundSocket() { ::unlink(path_.constData()); }

private:
    QByteArray path_;
};

} // namespace

AskPassPipeServer::AskPassPipeServer(QString pipeName, Authorization authorize, Domain::CancellationToken lifetime)
    : pipeName_(std::move(pipeName))
    , authorize_(std::move(authorize))
    , lifetime_(std::move(lifetime))
{
}

void AskPassPipeServer::serve() const
{
    const QByteArray path = AskPassEndpoint::socketPath(pipeName_);
    const Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (listener.get() < 0)
        throw Domain::IOException(Domain::SystemErrors::text(errno));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // This copy cannot overrun: `socketPath` refuses a path as long as `sun_path` or longer, and
    // the zeroed address supplies the terminating NUL.
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    // Only this user may connect: the folder is private, the socket file too, and every peer is checked.
    const mode_t previousMask = ::umask(0077);
    const int bound = ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // Kept at once, because a later call may overwrite `errno` before the error is reported.
    const int bindError = errno;
    ::umask(previousMask);
    if (bound != 0)
        throw Domain::IOException(bindError == EADDRINUSE ? QStringLiteral("All pipe instances are busy.")
                                                          : Domain::SystemErrors::text(bindError));
    // Created only after `bind` succeeded, so a failed start with the name taken does not unlink
    // the socket file another server is using.
    const BoundSocket socketFile(path);
    if (::listen(listener.get(), 16) != 0)
        throw Domain::IOException(Domain::SystemErrors::text(errno));

    const CancellableWait wait(lifetime_);
    for (;;) {
        try {
            wait.until(listener.get(), POLLIN);
        } catch (const Domain::OperationCanceledException&) {
            return;
        }
        // The listener is non-blocking, so a client that left between the poll and this call gives
        // an error to retry instead of blocking the thread where cancellation could not reach it.
        const Descriptor connection(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (connection.get() < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                continue;
            throw Domain::IOException(Domain::SystemErrors::text(errno));
        }
        if (!AskPassEndpoint::peerIsThisUser(connection.get()))
            continue;
        try {
            answer(connection.get());
        } catch (...) {
            // One connection's failure never stops the server: its askpass child gets no answer.
        }
    }
}

void AskPassPipeServer::answer(int connection) const
{
    // One deadline covers both reading and writing, so a silent client cannot hold up the next one
    // for longer; cancelling the server's lifetime ends the exchange too.
    const Domain::CancellationSource limit = Domain::CancellationSource::linkedTo(lifetime_);
    limit.cancelAfter(connectionLimit);
    const std::optional<CredentialRequest> request
        = CredentialRequest::fromJson(PipeFrames::read(connection, limit.token()));
    std::optional<QByteArray> answer = request ? authorize_(*request) : std::nullopt;
    // Moved, not copied: a second byte array sharing the buffer could keep the secret in memory
    // after this one is zeroed. A missing request or a refusal becomes an empty frame.
    QByteArray bytes = answer ? std::move(*answer) : QByteArray();
    answer.reset();
    try {
        PipeFrames::write(connection, bytes, limit.token());
    } catch (...) {
        SecretBytes::zero(bytes);
        throw;
    }
    SecretBytes::zero(bytes);
}

} // namespace Orvo::Infrastructure

/*
 * Answers one askpass prompt by asking a local socket server for the credential and printing it to
 * the given descriptor. runFromEnvironment() checks the launch variables and sets a time limit,
 * then run() connects, checks the peer, sends the operation id with the prompt and reads the
 * answer. One cancellation token covers connecting, sending and reading. The result is 0 with an
 * answer printed, or the refused code, which does not tell the reason.
 */
#include "Infrastructure/Accounts/Credentials/AskPassClient.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"
#include "Infrastructure/Accounts/Credentials/AskPassEndpoint.h"
#include "Infrastructure/Accounts/Credentials/CancellableWait.h"
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"
#include "Infrastructure/Git/Processes/Descriptor.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace Orvo::Infrastructure::AskPassClient {

namespace {

constexpr auto exchangeLimit = std::chrono::seconds(5);
constexpr int refused = 2;
// Within the five second limit this allows at most about 1000 connection attempts.
constexpr int retryMilliseconds = 5;

// Compares ranges itself because QChar's own letter and digit tests also accept characters outside
// ASCII.
bool isAsciiLetterOrDigit(QChar character)
{
    const char16_t unit = character.unicode();
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
}

// The name becomes part of a socket path. With only letters, digits and "-" allowed, it cannot
// contain "/" or "." and so cannot point to another folder.
bool isPipeName(const std::optional<QString>& name)
{
    if (!name || name->size() < 5 || name->size() > 80 || !name->startsWith(QLatin1String("orvo-")))
        return false;
    return std::all_of(name->begin(), name->end(),
        [](QChar character) { return isAsciiLetterOrDigit(character) || character == u'-'; });
}

bool isOperationId(const std::optional<QString>& id)
{
    if (!id || id->size() != 32)
        return false;
    return std::all_of(id->begin(), id->end(), [](QChar character) {
        const char16_t unit = character.unicode();
        return (unit >= u'0' && unit <= u'9') || (unit >= u'a' && unit <= u'f') || (unit >= u'A' && unit <= u'F');
    });
}

// A connected socket, once the server has taken the connection; waits while the socket is missing or its queue
// is full, for as long as the token allows.
int connectTo(const QByteArray& path, const CancellableWait& wait)
{
    // The zeroed structure supplies the terminator behind the copied path, so the path must be
    // shorter than sun_path.
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    for (;;) {
        // Each attempt uses a new socket, as the state of one whose connect failed is not
        // specified. Being non-blocking, a full queue shows up as EAGAIN instead of a wait that
        // the token could not end.
        Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket.get() < 0)
            throw Domain::IOException(Domain::SystemErrors::text(errno));
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return socket.release();
        const int error = errno;
        if (error == EACCES || error == EPERM)
            throw Domain::AccessDeniedException();
        if (error != ENOENT && error != ECONNREFUSED && error != EAGAIN && error != EINTR)
            throw Domain::IOException(Domain::SystemErrors::text(error));
        // The loop has no count of its own; cancellation during this pause is what ends it when no
        // server appears.
        wait.pause(retryMilliseconds);
    }
}

// A write may take only part of the data: if 4 of 10 bytes are written, the next round starts 4
// further on with 6 left. An interrupted write is repeated.
void writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw Domain::IOException(Domain::SystemErrors::text(errno));
        }
        data += written;
        size -= written;
    }
}

} // namespace

EnvironmentLookup processEnvironment()
{
    return [](const QString& name) -> std::optional<QString> {
        const QByteArray key = name.toLocal8Bit();
        // Tested separately because qEnvironmentVariable returns an empty string for an unset name
        // too; a variable that is set but empty counts as present.
        if (!qEnvironmentVariableIsSet(key.constData()))
            return std::nullopt;
        return qEnvironmentVariable(key.constData());
    };
}

// Presence alone decides, whatever the value. runFromEnvironment() then accepts only "1" and
// refuses the rest.
bool isAskPassLaunch(const EnvironmentLookup& environment)
{
    return environment(QStringLiteral("ORVO_ASKPASS")).has_value();
}

int runFromEnvironment(const EnvironmentLookup& environment, const QStringList& arguments, int output)
{
    const std::optional<QString> launch = environment(QStringLiteral("ORVO_ASKPASS"));
    const std::optional<QString> pipeName = environment(QStringLiteral("ORVO_ASKPASS_PIPE"));
    const std::optional<QString> operationId = environment(QStringLiteral("ORVO_ASKPASS_OPERATION"));
    // Everything is checked before a connection is opened. The single argument is the prompt.
    if (launch != QStringLiteral("1") || !isPipeName(pipeName) || arguments.size() != 1 || !isOperationId(operationId))
        return refused;
    const Domain::CancellationSource limit;
    limit.cancelAfter(exchangeLimit);
    return run(*pipeName, *operationId, arguments.front(), output, limit.token());
}

int run(const QString& pipeName, const QString& operationId, const QString& prompt, int output,
    const Domain::CancellationToken& token)
{
    // Declared outside the try block so that every way out after a failure can still zero it.
    QByteArray answer;
    try {
        const CancellableWait wait(token);
        const Descriptor connection(connectTo(AskPassEndpoint::socketPath(pipeName), wait));
        // Comes before the first write, so neither the operation id nor the prompt goes to a
        // process of another user.
        if (!AskPassEndpoint::peerIsThisUser(connection.get()))
            return refused;
        PipeFrames::write(
            connection.get(), CredentialRequest { .operationId = operationId, .prompt = prompt }.toJson(), token);
        answer = PipeFrames::read(connection.get(), token);
        if (answer.isEmpty())
            return refused;
        // If writing fails midway, part of the answer may already be out, so the reader has to go
        // by the exit code.
        writeAll(output, answer.constData(), answer.size());
        writeAll(output, "\n", 1);
        SecretBytes::zero(answer);
        return 0;
    } catch (const Domain::IOException&) {
    } catch (const Domain::AccessDeniedException&) {
    } catch (const Domain::OperationCanceledException&) {
    } catch (...) {
        SecretBytes::zero(answer);
        throw;
    }
    // Reached from the three empty handlers above: file errors, denied access and cancellation,
    // the time limit included, all end as a refusal. Other exceptions are passed on once the
    // answer is zeroed.
    SecretBytes::zero(answer);
    return refused;
}

} // namespace Orvo::Infrastructure::AskPassClient

#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// The application's end of one askpass pipe: a local socket named by the pipe name in the private runtime folder
// (AskPassEndpoint), open only to this user. It serves one connection at a time, one prompt per connection: it
// reads the request, asks the authorisation function and writes its answer (an empty frame when there is none),
// then zeroes the answer. It needs no event loop: the serving thread waits with poll.
class AskPassPipeServer {
public:
    // Answer bytes for a request, or nothing to refuse it. Called on the serving thread.
    using Authorization = std::function<std::optional<QByteArray>(const CredentialRequest&)>;

    AskPassPipeServer(QString pipeName, Authorization authorize, Domain::CancellationToken lifetime);

    // Serves until the lifetime is cancelled, then removes the socket and returns normally. A failure inside one
    // connection (a bad frame or request, a client of another user, 5 seconds passed, a broken connection, a
    // failing authorisation) closes that connection without an answer and serving goes on. Fails when the socket
    // cannot be made (no private runtime folder, the name taken) or waiting for clients fails.
    void serve() const;

private:
    void answer(int connection) const;

    QString pipeName_;
    Authorization authorize_;
    Domain::CancellationToken lifetime_;
};

} // namespace Orvo::Infrastructure

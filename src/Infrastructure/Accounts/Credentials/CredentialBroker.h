#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Credentials/CredentialAuthorizer.h"
#include "Infrastructure/Accounts/Credentials/CredentialRedactor.h"
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"
#include "Infrastructure/Accounts/Credentials/GitCredentialArguments.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <thread>

namespace Orvo::Infrastructure {

// Lends one account's secret to one git run against one HTTPS origin. It serves its own askpass pipe on a thread
// of its own (waiting with poll, so no event loop is needed) and answers only its authoriser's prompts; the git
// run gets its environment and "-c" arguments from `arguments()` and has its output redacted by `redactor()`
// before the broker is disposed. Disposal stops the server, waits for its thread and zeroes the secret.
class CredentialBroker {
public:
    // Fails with ArgumentException before anything starts: "A credential origin must be a clean HTTPS URL." for
    // an origin that is not an absolute https address without user information, query or fragment; "Invalid user
    // name." for a user name that is blank, longer than 200 characters or holds a control character; "Invalid
    // credential value." for a secret that is not 1 to 1,024 printable ASCII characters without blanks. The
    // caller keeps (and zeroes) its own secret bytes; the broker works on a copy.
    CredentialBroker(
        const QUrl& origin, const QString& userName, QByteArrayView secret, const Domain::CancellationToken& token);
    CredentialBroker(const CredentialBroker&) = delete;
    CredentialBroker& operator=(const CredentialBroker&) = delete;
    // Disposes the broker when that was not done; a failure of the server is then dropped.
    ~CredentialBroker();

    const GitCredentialArguments& arguments() const { return arguments_; }
    const CredentialRedactor& redactor() const { return redactor_; }

    // The answer to one askpass request: nothing once the broker is disposed, otherwise the authoriser's decision.
    std::optional<QByteArray> authorize(const CredentialRequest& request) const;

    // Ends the broker: cancels its lifetime, waits for the server's thread, then zeroes the secret even when the
    // server failed; a failure of the server is rethrown here. A second call does nothing.
    void dispose();
    // Ends the broker on the way out of a failed git run: a failure of the server is dropped, so that the run's own
    // failure is what the caller hears of.
    void disposeQuietly() noexcept;

    // The broker's own copy of the secret: only zeros once disposed.
    const QByteArray& secret() const { return *secret_; }

private:
    Domain::CancellationSource lifetime_;
    std::shared_ptr<QByteArray> secret_;
    std::thread server_;
    std::exception_ptr serverFailure_;
    std::unique_ptr<CredentialAuthorizer> authorizer_;
    CredentialRedactor redactor_;
    GitCredentialArguments arguments_;
    std::atomic<int> disposed_ { 0 };
};

// Where transfers obtain a broker for an account; the account service implements it.
class ICredentialBrokerSource {
public:
    virtual ~ICredentialBrokerSource() = default;
    // A started broker lending the account's token for the HTTPS destination; the caller disposes it once its
    // git run has ended (disposal, not the last owner letting go, is what zeroes the secret).
    virtual std::shared_ptr<CredentialBroker> createBroker(
        const QString& accountId, const QUrl& destination, const Domain::CancellationToken& token)
        = 0;
};

} // namespace Orvo::Infrastructure

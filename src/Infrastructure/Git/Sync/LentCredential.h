#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitEnvironment.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Orvo::Infrastructure {

// One account's token lent to one git run by the credential broker: the variables and "-c" arguments that send
// git's credential questions to this executable over the broker's pipe, and the hiding of the lent password in
// git's output. The lending ends when the object is destroyed, which happens as soon as its git run has ended.
class LentCredential {
public:
    virtual ~LentCredential() = default;
    // The credential variables, given this executable's path as the askpass program.
    virtual GitEnvironment environment(const QString& askPassPath) const = 0;
    // The isolated credential-helper arguments followed by the broker's endpoint arguments.
    virtual QStringList arguments() const = 0;
    // The text with the lent password (and its Basic-authorization form) hidden.
    virtual QString redact(const QString& text) const = 0;
};

// Gives the credential lent for one git run against the host of the superproject's remote, or nothing when no
// account's token is lent. Called once per run; may throw AccountException.
using CredentialBrokerFactory = std::function<std::unique_ptr<LentCredential>(const Domain::CancellationToken&)>;

} // namespace Orvo::Infrastructure

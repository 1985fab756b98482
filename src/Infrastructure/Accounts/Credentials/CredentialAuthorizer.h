#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

// Decides the answer to one askpass request for a broker: only its own operation id, only prompts for its origin
// and user, at most four per repository path for the broker's whole life, and nothing once its lifetime ended.
// Safe to call from the serving thread while the owner disposes the broker.
class CredentialAuthorizer {
public:
    static constexpr int promptsPerPath = 4;

    CredentialAuthorizer(QUrl origin, QString userName, std::shared_ptr<const QByteArray> secret, QString operationId,
        Domain::CancellationToken lifetime);

    // A fresh copy of the secret for a password prompt, the user name in UTF-8 for a user-name prompt; nothing
    // for every refusal, whatever the rule that refused.
    std::optional<QByteArray> authorize(const CredentialRequest& request) const;

private:
    QUrl origin_;
    QString userName_;
    std::shared_ptr<const QByteArray> secret_;
    QString operationId_;
    mutable std::mutex countsLock_;
    mutable QHash<QString, int> promptCounts_;
    Domain::CancellationToken lifetime_;
};

} // namespace Orvo::Infrastructure

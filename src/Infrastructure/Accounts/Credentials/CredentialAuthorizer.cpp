/*
 * Puts a request through checks that each end in the same empty result: lifetime, operation id,
 * prompt form, destination and user, then the count for the path. Only a request that passes them
 * all reaches the secret or the user name.
 */
#include "Infrastructure/Accounts/Credentials/CredentialAuthorizer.h"

#include "Infrastructure/Accounts/Credentials/CredentialPrompt.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

namespace Orvo::Infrastructure {

CredentialAuthorizer::CredentialAuthorizer(QUrl origin, QString userName, std::shared_ptr<const QByteArray> secret,
    QString operationId, Domain::CancellationToken lifetime)
    : origin_(std::move(origin))
    , userName_(std::move(userName))
    , secret_(std::move(secret))
    , operationId_(std::move(operationId))
    , lifetime_(std::move(lifetime))
{
}

std::optional<QByteArray> CredentialAuthorizer::authorize(const CredentialRequest& request) const
{
    if (lifetime_.isCancellationRequested())
        return std::nullopt;
    if (request.operationId != operationId_)
        return std::nullopt;
    const std::optional<CredentialPrompt> prompt = CredentialPrompt::parse(request.prompt);
    if (!prompt || !prompt->matches(origin_, userName_))
        return std::nullopt;
    int count = 0;
    {
        const std::lock_guard lock(countsLock_);
        // Counted before the limit is tested, and user-name and password prompts for a path share
        // the count: two rounds of both use up the four, and the fifth prompt is refused.
        count = ++promptCounts_[prompt->repository()];
    }
    if (count > promptsPerPath)
        return std::nullopt;
    if (prompt->isPassword)
        return SecretBytes::copyOf(*secret_);
    return userName_.toUtf8();
}

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Threading/CancellationToken.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Creates a repository on the hosting service of a signed-in account; the account service implements it.
class IHostedRepositoryCreator {
public:
    virtual ~IHostedRepositoryCreator() = default;

    // Creates repositoryName under ownerId (the account's own namespace when none) and returns it as the provider
    // describes it, clone address included. Throws AccountException with a sentence for the user when the account
    // or the provider refuses.
    virtual Domain::RemoteRepository createRepository(const QString& accountId, const std::optional<QString>& ownerId,
        const QString& repositoryName, bool isPrivate, const Domain::CancellationToken& token)
        = 0;
};

} // namespace Orvo::Infrastructure

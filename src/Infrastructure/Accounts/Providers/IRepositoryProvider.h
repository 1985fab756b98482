#pragma once

#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Publish/PublishOwner.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Infrastructure {

// One hosting service's REST interface as Orvo uses it. Every call blocks its worker thread, takes the account's
// API base and access token, and fails with an AccountException carrying a sentence.
class IRepositoryProvider {
public:
    virtual ~IRepositoryProvider() = default;

    virtual ProviderUser identity(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const = 0;
    virtual Domain::RemoteRepositoryList repositories(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const = 0;
    // The organisations or groups the user may create repositories under, without the user itself.
    virtual QList<Domain::PublishOwner> owners(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const = 0;
    // Creates the repository under the owner, or under the user's own account when there is none.
    virtual Domain::RemoteRepository createRepository(const QUrl& apiBase, const QString& token,
        const std::optional<QString>& ownerId, const QString& name, bool isPrivate,
        const Domain::CancellationToken& cancellation) const = 0;
};

} // namespace Orvo::Infrastructure

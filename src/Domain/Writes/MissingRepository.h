#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountRepository.h"
#include "Domain/Publish/PublishOperation.h"
#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Writes/GitWriteRequest.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The offer made when a push or a publish to an existing remote finds that the hosted repository does not exist:
// create it with a signed-in account, then publish again.
struct MissingRepository {
    // The account and the repository name the remote's address names.
    AccountRepository repository;
    // The publish that creates it.
    PublishOperation publish;

    // "name was not found on GitHub".
    QString text() const;
    // What accepting the offer does.
    QString note() const;

    // The offer for the remote the operation names, when its push address is a repository directly under one of
    // the accounts; the publish then creates it with that account.
    static std::optional<MissingRepository> forOperation(
        const PublishOperation& operation, const RepositorySnapshot& snapshot, const QList<AccountInfo>& accounts);
    // The publish to an existing remote that a failed publish (one that created no repository) or push asked for.
    static std::optional<PublishOperation> retry(const GitWriteRequest& request);
    // The snapshot still names this offer's repository with this offer's account.
    bool isNamedBy(const RepositorySnapshot& snapshot) const;

    bool operator==(const MissingRepository& other) const = default;
};

} // namespace Orvo::Domain

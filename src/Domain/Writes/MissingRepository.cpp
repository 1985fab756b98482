/*
 * Turns a failed push or publish into an offer to create the repository it needed. retry()
 * recovers a publish plan from the request, without an account or a repository name.
 * forOperation() matches the remote's push address against the accounts and fills in those two.
 * isNamedBy() runs forOperation() again on another snapshot and compares the outcome with the
 * offer.
 */
#include "Domain/Writes/MissingRepository.h"

#include "Domain/Presentation/Text/PublishText.h"

namespace Orvo::Domain {

namespace {

// The account and repository name stay absent here because forOperation() supplies them.
PublishOperation plan(
    const QString& remoteName, const std::optional<QString>& branch, const std::optional<QString>& remoteBranch)
{
    return PublishOperation { .kind = PublishKind::ExistingRemote,
        .remoteName = remoteName,
        .branch = branch,
        .push = true,
        .remoteUrl = std::nullopt,
        .accountId = std::nullopt,
        .ownerId = std::nullopt,
        .repositoryName = std::nullopt,
        .isPrivate = true,
        .remoteBranch = remoteBranch };
}

} // namespace

QString MissingRepository::text() const
{
    return PublishText::repositoryMissing(repository);
}

QString MissingRepository::note() const
{
    return PublishText::createsMissing(repository, publish.branch.value_or(QString()));
}

std::optional<MissingRepository> MissingRepository::forOperation(
    const PublishOperation& operation, const RepositorySnapshot& snapshot, const QList<AccountInfo>& accounts)
{
    const std::optional<RepositoryRemote> remote = snapshot.remote(operation.remoteName);
    if (!remote)
        return std::nullopt;
    std::optional<AccountRepository> found = AccountRepository::at(remote->pushAddress, accounts);
    if (!found)
        return std::nullopt;
    // Branch, remote branch and the other members carry over; only the account and the name are
    // replaced.
    PublishOperation creates = operation;
    creates.accountId = found->account.id;
    creates.repositoryName = found->name;
    // The id and the name were copied out above, so moving the match here loses nothing.
    return MissingRepository { .repository = std::move(*found), .publish = std::move(creates) };
}

std::optional<PublishOperation> MissingRepository::retry(const GitWriteRequest& request)
{
    if (const PublishRequest* publish = request.as<PublishRequest>()) {
        // A plan completed by forOperation() has a name, so its own failure does not lead to
        // another plan.
        if (publish->publish.repositoryName.has_value())
            return std::nullopt;
        return plan(publish->publish.remoteName, publish->publish.branch, publish->publish.remoteBranch);
    }
    if (const SyncRequest* sync = request.as<SyncRequest>()) {
        const std::shared_ptr<const RepositorySnapshot>& expected = sync->common.expected;
        // A force push gets no plan. Both branches are needed: the local one comes from the
        // snapshot, the remote one from the request.
        if (sync->action != SyncAction::Push || !sync->sync.branch || !expected || !expected->branch)
            return std::nullopt;
        return plan(sync->sync.remote.name, expected->branch, sync->sync.branch->display());
    }
    return std::nullopt;
}

bool MissingRepository::isNamedBy(const RepositorySnapshot& snapshot) const
{
    // Only the offer's own account is passed, so a match under another account cannot count; an
    // absent offer compares unequal.
    return forOperation(publish, snapshot, { repository.account }) == *this;
}

} // namespace Orvo::Domain

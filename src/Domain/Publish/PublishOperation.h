#pragma once

#include "Domain/Publish/PublishKind.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

class RepositorySnapshot;

// The plan a publish carries out.
class PublishOperation {
public:
    PublishOperation() = default;
    PublishOperation(PublishKind kind, QString remoteName, std::optional<QString> branch, bool push,
        std::optional<QString> remoteUrl, std::optional<QString> accountId, std::optional<QString> ownerId,
        std::optional<QString> repositoryName, bool isPrivate, std::optional<QString> remoteBranch)
        : kind_(kind)
        , remoteName_(std::move(remoteName))
        , branch_(std::move(branch))
        , push_(push)
        , remoteUrl_(std::move(remoteUrl))
        , accountId_(std::move(accountId))
        , ownerId_(std::move(ownerId))
        , repositoryName_(std::move(repositoryName))
        , isPrivate_(isPrivate)
        , remoteBranch_(std::move(remoteBranch))
    {
    }

    PublishKind kind() const noexcept { return kind_; }
    const QString& remoteName() const noexcept { return remoteName_; }
    // The local branch to push.
    const std::optional<QString>& branch() const noexcept { return branch_; }
    bool push() const noexcept { return push_; }
    const std::optional<QString>& remoteUrl() const noexcept { return remoteUrl_; }
    // The stable id of the account that creates or reaches the repository.
    const std::optional<QString>& accountId() const noexcept { return accountId_; }
    // The owner to create the repository under.
    const std::optional<QString>& ownerId() const noexcept { return ownerId_; }
    const std::optional<QString>& repositoryName() const noexcept { return repositoryName_; }
    bool isPrivate() const noexcept { return isPrivate_; }
    // The branch name on an existing remote.
    const std::optional<QString>& remoteBranch() const noexcept { return remoteBranch_; }

    PublishOperation withKind(PublishKind value) const;
    PublishOperation withRemoteName(QString value) const;
    PublishOperation withBranch(std::optional<QString> value) const;
    PublishOperation withPush(bool value) const;
    PublishOperation withRemoteUrl(std::optional<QString> value) const;
    PublishOperation withAccountId(std::optional<QString> value) const;
    PublishOperation withOwnerId(std::optional<QString> value) const;
    PublishOperation withRepositoryName(std::optional<QString> value) const;
    PublishOperation withIsPrivate(bool value) const;
    PublishOperation withRemoteBranch(std::optional<QString> value) const;

    // The snapshot already shows the remote this operation configures: for an existing remote the branch tracks
    // it, otherwise a remote of that name exists.
    bool isConfiguredIn(const RepositorySnapshot* snapshot) const;
    bool isConfiguredIn(const std::shared_ptr<const RepositorySnapshot>& snapshot) const
    {
        return isConfiguredIn(snapshot.get());
    }

    QString toString() const;

    bool operator==(const PublishOperation& other) const = default;

private:
    template <auto Member, typename Value> PublishOperation with(Value value) const
    {
        PublishOperation copy = *this;
        copy.*Member = std::move(value);
        return copy;
    }

    PublishKind kind_ = PublishKind::CreateRepository;
    QString remoteName_;
    std::optional<QString> branch_;
    bool push_ = false;
    std::optional<QString> remoteUrl_;
    std::optional<QString> accountId_;
    std::optional<QString> ownerId_;
    std::optional<QString> repositoryName_;
    bool isPrivate_ = true;
    std::optional<QString> remoteBranch_;
};

// "CreateRepository", "AddRemote", "ExistingRemote", or the number of another value.
QString publishKindName(PublishKind kind);

} // namespace Orvo::Domain

#pragma once

#include "Domain/Publish/PublishKind.h"
#include "Domain/Publish/PublishOperation.h"
#include "Domain/Status/RepositoryRemote.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

class RepositorySnapshot;

// The publish form as the user edits it.
class PublishInput {
public:
    PublishInput() = default;
    PublishInput(PublishKind kind, QString repositoryName, QString remoteName, QString remoteUrl,
        std::optional<QString> existingRemote, std::optional<QString> targetBranch, bool push, bool isPrivate)
        : kind_(kind)
        , repositoryName_(std::move(repositoryName))
        , remoteName_(std::move(remoteName))
        , remoteUrl_(std::move(remoteUrl))
        , existingRemote_(std::move(existingRemote))
        , targetBranch_(std::move(targetBranch))
        , push_(push)
        , isPrivate_(isPrivate)
    {
    }

    PublishKind kind() const noexcept { return kind_; }
    // Name of the hosted repository to create.
    const QString& repositoryName() const noexcept { return repositoryName_; }
    // Name of the remote to add.
    const QString& remoteName() const noexcept { return remoteName_; }
    // Address of the remote to add.
    const QString& remoteUrl() const noexcept { return remoteUrl_; }
    // The remote chosen to publish to.
    const std::optional<QString>& existingRemote() const noexcept { return existingRemote_; }
    // The branch name on that remote.
    const std::optional<QString>& targetBranch() const noexcept { return targetBranch_; }
    // Push the current branch after configuring.
    bool push() const noexcept { return push_; }
    bool isPrivate() const noexcept { return isPrivate_; }

    PublishInput withKind(PublishKind value) const;
    PublishInput withRepositoryName(QString value) const;
    PublishInput withRemoteName(QString value) const;
    PublishInput withRemoteUrl(QString value) const;
    PublishInput withExistingRemote(std::optional<QString> value) const;
    PublishInput withTargetBranch(std::optional<QString> value) const;
    PublishInput withPush(bool value) const;
    PublishInput withIsPrivate(bool value) const;

    // The form as it first opens for a repository in the named folder.
    static PublishInput defaults(const RepositorySnapshot* snapshot, const QString& folderName);
    // "origin" is already taken, so a new remote is named after the repository.
    static bool namesRemoteAfterRepository(const RepositorySnapshot* snapshot);
    // The sentence for the address or the remote name; the empty text when both are acceptable.
    static QString remoteError(const PublishInput& input, const QList<RepositoryRemote>& remotes);
    static bool isValid(const PublishInput& input, const RepositorySnapshot* snapshot);
    // The plan for the form; throws InvalidOperationException when an existing remote is wanted but none is chosen.
    static PublishOperation toOperation(const PublishInput& input, const std::optional<QString>& branch,
        const std::optional<QString>& accountId, const std::optional<QString>& ownerId);

    QString toString() const;

    bool operator==(const PublishInput& other) const = default;

private:
    template <auto Member, typename Value> PublishInput with(Value value) const
    {
        PublishInput copy = *this;
        copy.*Member = std::move(value);
        return copy;
    }

    PublishKind kind_ = PublishKind::CreateRepository;
    QString repositoryName_;
    QString remoteName_;
    QString remoteUrl_;
    std::optional<QString> existingRemote_;
    std::optional<QString> targetBranch_;
    bool push_ = false;
    bool isPrivate_ = true;
};

} // namespace Orvo::Domain

#pragma once

#include "Domain/Publish/PublishKind.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The plan a publish carries out.
struct PublishOperation {
    PublishKind kind = PublishKind::CreateRepository;
    QString remoteName;
    // The local branch to push.
    std::optional<QString> branch;
    bool push = false;
    std::optional<QString> remoteUrl;
    // The stable id of the account that creates or reaches the repository.
    std::optional<QString> accountId;
    // The owner to create the repository under.
    std::optional<QString> ownerId;
    std::optional<QString> repositoryName;
    bool isPrivate = true;
    // The branch name on an existing remote.
    std::optional<QString> remoteBranch;

    // The snapshot already shows the remote this operation configures: for an existing remote the branch tracks
    // it, otherwise a remote of that name exists.
    bool isConfiguredIn(const RepositorySnapshot* snapshot) const;
    bool isConfiguredIn(const std::shared_ptr<const RepositorySnapshot>& snapshot) const
    {
        return isConfiguredIn(snapshot.get());
    }

    // A write of this publish took effect: it succeeded, or the snapshot read after it shows the configuring part
    // done although a later step (such as the push) failed. WriteResult is the write result record (its outcome
    // and its snapshot).
    template <typename WriteResult> bool isDone(const WriteResult& result) const
    {
        using Outcome = decltype(result.outcome);
        return result.outcome == Outcome::Succeeded || isConfiguredIn(result.snapshot);
    }

    QString toString() const;

    bool operator==(const PublishOperation& other) const = default;
};

// "CreateRepository", "AddRemote", "ExistingRemote", or the number of another value.
QString publishKindName(PublishKind kind);

} // namespace Orvo::Domain

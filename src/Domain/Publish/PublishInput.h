#pragma once

#include "Domain/Publish/PublishKind.h"
#include "Domain/Publish/PublishOperation.h"
#include "Domain/Status/RepositoryRemote.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Domain {

struct RepositorySnapshot;

// The publish form as the user edits it.
struct PublishInput {
    PublishKind kind = PublishKind::CreateRepository;
    // Name of the hosted repository to create.
    QString repositoryName;
    // Name of the remote to add.
    QString remoteName;
    // Address of the remote to add.
    QString remoteUrl;
    // The remote chosen to publish to.
    std::optional<QString> existingRemote;
    // The branch name on that remote.
    std::optional<QString> targetBranch;
    // Push the current branch after configuring.
    bool push = false;
    bool isPrivate = true;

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
};

} // namespace Orvo::Domain

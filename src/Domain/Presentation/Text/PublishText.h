#pragma once

#include "Domain/Accounts/AccountRepository.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::PublishText {

// name + " was not found on " + "GitLab" for a GitLab account, else "GitHub".
QString repositoryMissing(const AccountRepository& repository);

// "Orvo creates " + user/name + " as a private repository with your " + provider + " account, then pushes " +
// branch + ".".
QString createsMissing(const AccountRepository& repository, const QString& branch);

// "Orvo will push main to origin/main and set it as the upstream.": the target branch defaults to the branch,
// and absent names read "the current branch" and "the remote".
QString targetSummary(const std::optional<QString>& branch, const std::optional<QString>& remote,
    const std::optional<QString>& targetBranch);

} // namespace Orvo::Domain::PublishText

#pragma once

#include "Domain/Accounts/AccountRepository.h"

#include <QString>

namespace Orvo::Domain::PublishText {

// name + " was not found on " + "GitLab" for a GitLab account, else "GitHub".
QString repositoryMissing(const AccountRepository& repository);

// "Orvo creates " + user/name + " as a private repository with your " + provider + " account, then pushes " +
// branch + ".".
QString createsMissing(const AccountRepository& repository, const QString& branch);

} // namespace Orvo::Domain::PublishText

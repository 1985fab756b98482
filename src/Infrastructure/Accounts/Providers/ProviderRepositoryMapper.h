#pragma once

#include "Domain/Accounts/PreciseDateTime.h"
#include "Domain/Catalog/RemoteRepository.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Infrastructure::ProviderRepositoryMapper {

// A provider's repository as the system keeps it, or none when its full name is unusable or its clone address is
// not https without user information. A web address that is not such an address is the clone address without its
// final ".git"; an unusable default branch is dropped. Addresses are kept in their normalised form.
std::optional<Domain::RemoteRepository> map(const std::optional<QString>& fullName,
    const std::optional<QString>& cloneText, const std::optional<QString>& webText,
    const std::optional<QString>& defaultBranch, std::optional<bool> isPrivate,
    const std::optional<Domain::PreciseDateTime>& updatedAt);

// The address's normalised form less a final ".git" in any letter case.
QUrl withoutGitSuffix(const QUrl& address);

} // namespace Orvo::Infrastructure::ProviderRepositoryMapper

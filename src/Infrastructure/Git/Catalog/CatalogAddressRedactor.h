#pragma once

#include <QString>

#include <optional>

namespace Orvo::Infrastructure::CatalogAddressRedactor {

// The address as the repository list may keep and show it: without user information, passwords and tokens; none
// when it is empty, longer than 2,048 characters or holds a control character.
std::optional<QString> redact(const QString& address);

} // namespace Orvo::Infrastructure::CatalogAddressRedactor

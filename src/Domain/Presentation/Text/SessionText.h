#pragma once

#include "Domain/Errors/RepositoryException.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::SessionText {

// The oldest git the system runs, by its major and minor parts.
inline constexpr int minimumGitMajor = 2;
inline constexpr int minimumGitMinor = 43;

// Why a repository cannot be opened or read; the generic reading sentence without a kind.
QString error(std::optional<RepositoryError> kind);

} // namespace Orvo::Domain::SessionText

namespace Orvo::Domain::LiveRefreshText {

// How often the repository is checked again while its watcher is unavailable, in seconds.
inline constexpr int pollingSeconds = 5;

// The live refresh status: watching for changes, or polling without a watcher.
QString watching(bool polling);

} // namespace Orvo::Domain::LiveRefreshText

#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// The user's global git configuration files, as git finds them: GIT_CONFIG_GLOBAL alone when it is set, otherwise
// the XDG file ("git/config" in XDG_CONFIG_HOME or ~/.config) and ~/.gitconfig; none without a home folder.
namespace GlobalConfigFiles {

using EnvironmentLookup = std::function<std::optional<QString>(const char* name)>;

QStringList of(const EnvironmentLookup& environment);
// The same with the process environment.
QStringList ofProcess();

} // namespace GlobalConfigFiles

} // namespace Orvo::Infrastructure

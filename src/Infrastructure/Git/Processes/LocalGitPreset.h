#pragma once

#include "Infrastructure/Git/Processes/GitEnvironment.h"

#include <QStringList>

namespace Orvo::Infrastructure {

// What read-only repository work adds to every git run: optional leading arguments and
// an environment that keeps git from fetching missing objects or using any transport.
class LocalGitPreset {
public:
    // No leading arguments.
    static const LocalGitPreset& plain();
    // Git's file system monitor switched off: "-c", "core.fsmonitor=false".
    static const LocalGitPreset& fsmonitorOff();

    // The preset's leading arguments followed by the given ones.
    QStringList arguments(const QStringList& args) const;

    const QStringList& leadingArguments() const { return leadingArguments_; }
    // "GIT_NO_LAZY_FETCH" = "1" and "GIT_ALLOW_PROTOCOL" = "" (passed empty).
    const GitEnvironment& environment() const { return environment_; }

private:
    explicit LocalGitPreset(QStringList leadingArguments);

    QStringList leadingArguments_;
    GitEnvironment environment_;
};

} // namespace Orvo::Infrastructure

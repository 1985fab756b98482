#pragma once

#include "Infrastructure/Git/Processes/GitEnvironment.h"

#include <QStringList>

namespace Orvo::Infrastructure {

// What read-only repository work adds to every git run: leading arguments and an environment
// that keeps git from fetching missing objects or using any transport.
//
// A read never runs a program the repository configures. Every command that loads the index
// would start the "core.fsmonitor" hook, so both presets switch the monitor off in their
// leading arguments, where no reader can forget it.
class LocalGitPreset {
public:
    // The read preset: "-c", "core.fsmonitor=false".
    static const LocalGitPreset& plain();
    // The same leading arguments as plain(); kept for readers that name the monitor explicitly.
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

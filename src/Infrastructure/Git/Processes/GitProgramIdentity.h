#pragma once

#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>

#include <optional>

namespace Orvo::Infrastructure {

// What a git run's answers that depend on no repository depend on: the program file a runner
// starts (its resolved path, device, inode, size and change times) and the variables of the run's
// environment that git reads for them (its own GIT_* variables but the trace ones, HOME,
// XDG_CONFIG_HOME, PATH, the locale variables LANG, LANGUAGE and LC_*, and EMAIL), in name order.
// Two runners with the same identity start the same program with the same settings, so such
// answers can be kept and shared; a variable git does not read (a shell's SHLVL, a launcher's
// per-launch variable) changes nothing. Nothing when the program cannot be found or looked at;
// then nothing is kept.
class GitProgramIdentity {
public:
    static std::optional<QByteArray> of(const PresetGitRunner& runner);
};

} // namespace Orvo::Infrastructure

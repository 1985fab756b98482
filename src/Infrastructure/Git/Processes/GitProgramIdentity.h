#pragma once

#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArray>

#include <optional>

namespace Orvo::Infrastructure {

// What a git run's answers that depend on no repository depend on: the program file a runner
// starts (its resolved path, device, inode, size and change times) and the whole environment the
// run gets. Two runners with the same identity start the same program in the same environment,
// so such answers can be kept for the process and shared. Nothing when the program cannot be
// found or looked at; then nothing is kept.
class GitProgramIdentity {
public:
    static std::optional<QByteArray> of(const PresetGitRunner& runner);
};

} // namespace Orvo::Infrastructure

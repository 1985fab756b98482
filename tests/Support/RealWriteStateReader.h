#pragma once

#include "Infrastructure/Git/State/WriteStateReader.h"
#include "Support/GitRunners.h"

namespace Orvo::Tests {

// The write-state reader over the git found on PATH, put together as the application does.
inline Infrastructure::WriteStateReader realWriteStateReader()
{
    using Infrastructure::LocalGitPreset;
    using Infrastructure::PresetGitRunner;
    const auto runner = processRunner();
    const PresetGitRunner plain(runner, LocalGitPreset::plain());
    return Infrastructure::WriteStateReader(
        Infrastructure::HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())),
        Infrastructure::GitIdentityReader(plain), plain);
}

} // namespace Orvo::Tests

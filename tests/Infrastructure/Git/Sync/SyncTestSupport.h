#pragma once

// The remote configuration reader put together as synchronisation uses it.

#include "Infrastructure/Git/State/GitRefNameValidator.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Support/GitRunners.h"
#include "Support/SnapshotReads.h"

namespace Orvo::Tests {

inline Infrastructure::RemoteConfigurationReader configurationReader()
{
    return Infrastructure::RemoteConfigurationReader(
        Infrastructure::PresetGitRunner(processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff()),
        Infrastructure::GitRefNameValidator(processRunner()));
}

// The remote's configuration as read now from a full read of the repository.
inline Infrastructure::RemoteConfiguration readRemote(
    const TestRepository& repository, const QString& name = QStringLiteral("origin"))
{
    return configurationReader().read(fullRead(repository), name, {});
}

} // namespace Orvo::Tests

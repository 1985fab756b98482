#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Records a verified remote write in the local remote-tracking ref. Remote-tracking refs follow the fetch address,
// so nothing is recorded when the remote pushes elsewhere. Git's exit code is not looked at: a tracking ref that
// moved meanwhile is left alone, because git refuses an update whose old id does not match.
class RemoteTracking {
public:
    RemoteTracking() = delete;

    // "update-ref" tracking ref, new id, and the old id when one is given (all zeros: the ref must not exist yet).
    // Nothing runs when the ref's own file in commonDirectory already holds the new id: a push to a named remote
    // has git move its tracking ref itself.
    static void recordArrival(const PresetGitRunner& runner, const QString& root, const QString& commonDirectory,
        const RemoteConfiguration& configuration, const QString& trackingRef, const QString& newId,
        const std::optional<QString>& oldId, const Domain::CancellationToken& token);

    // "update-ref" "-d" tracking ref.
    static void recordDeletion(const PresetGitRunner& runner, const QString& root,
        const RemoteConfiguration& configuration, const QString& trackingRef, const Domain::CancellationToken& token);

    // Whether the remote-tracking refs follow the address that was written: the fetch and push addresses agree.
    static bool followsWrites(const RemoteConfiguration& configuration);
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

// What must hold before any push or publish sends a commit: no submodule commit it records is missing from the
// submodule's remotes, and the Git LFS content of the pushed files has been uploaded. Keeps nothing between calls.
class LfsTransfer;
class UnpushedSubmodules;

class PushPrerequisites {
public:
    // The submodules (by name) whose commit recorded at head none of their remotes has.
    using UnpushedSubmoduleFinder = std::function<QStringList(
        const QString& root, const QString& head, const QString& remoteName, const Domain::CancellationToken& token)>;
    // Uploads the Git LFS content that head needs on the remote; git's result when the upload failed.
    using LfsUpload
        = std::function<std::optional<GitResult>(const QString& root, const RemoteConfiguration& configuration,
            const QString& head, IGitProgressSink* progress, const Domain::CancellationToken& token)>;

    PushPrerequisites(UnpushedSubmoduleFinder unpushedSubmodules, LfsUpload lfsUpload);
    // The finder and the upload of the synchronisation; both are kept.
    PushPrerequisites(
        std::shared_ptr<const UnpushedSubmodules> unpushedSubmodules, std::shared_ptr<const LfsTransfer> lfsTransfer);

    // A Rejected result when the push must not go ahead (nothing was sent); none when it may.
    std::optional<Domain::GitWriteResult> meet(const QString& root, const RemoteConfiguration& configuration,
        const QString& head, IGitProgressSink* progress, const Domain::CancellationToken& token) const;

    static const QString& lfsUploadFailed();

private:
    UnpushedSubmoduleFinder unpushedSubmodules_;
    LfsUpload lfsUpload_;
};

} // namespace Orvo::Infrastructure

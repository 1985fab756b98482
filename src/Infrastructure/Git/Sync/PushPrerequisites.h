#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <future>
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
    // Whether there is any LFS content the upload would send; without it the upload is always run and decides.
    using LfsContentCheck = std::function<bool(const QString& root, const Domain::CancellationToken& token)>;

    PushPrerequisites(UnpushedSubmoduleFinder unpushedSubmodules, LfsUpload lfsUpload);
    // The finder and the upload of the synchronisation; both are kept.
    PushPrerequisites(
        std::shared_ptr<const UnpushedSubmodules> unpushedSubmodules, std::shared_ptr<const LfsTransfer> lfsTransfer);

    // The local questions meet() decides on, asked of git in the background as soon as they are made, so that
    // they run beside whatever the caller checks meanwhile; their answers are taken only by meet(). Sends nothing.
    // Destroying it waits for the questions still running and drops their answers and failures.
    class Checks {
    public:
        Checks() = default;
        Checks(Checks&&) noexcept = default;
        Checks& operator=(Checks&&) noexcept = default;
        ~Checks();

    private:
        friend class PushPrerequisites;
        std::future<QStringList> unpushed_;
        std::future<bool> lfsContent_;
    };

    // Starts the questions for a push of head from root; root, configuration and token must outlive the result.
    Checks ask(const QString& root, const RemoteConfiguration& configuration, const QString& head,
        const Domain::CancellationToken& token) const;

    // A Rejected result when the push must not go ahead (nothing was sent); none when it may. checks: what ask()
    // started for the same push, answered here in the order the steps go (the submodules, then the upload).
    std::optional<Domain::GitWriteResult> meet(Checks& checks, const QString& root,
        const RemoteConfiguration& configuration, const QString& head, IGitProgressSink* progress,
        const Domain::CancellationToken& token) const;
    // The same with the questions asked now.
    std::optional<Domain::GitWriteResult> meet(const QString& root, const RemoteConfiguration& configuration,
        const QString& head, IGitProgressSink* progress, const Domain::CancellationToken& token) const;

    static const QString& lfsUploadFailed();

private:
    PushPrerequisites(UnpushedSubmoduleFinder unpushedSubmodules, LfsUpload lfsUpload, LfsContentCheck lfsContent);

    UnpushedSubmoduleFinder unpushedSubmodules_;
    LfsUpload lfsUpload_;
    LfsContentCheck lfsContent_;
};

} // namespace Orvo::Infrastructure

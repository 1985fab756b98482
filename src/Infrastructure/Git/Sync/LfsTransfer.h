#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Lfs/LfsStorage.h"
#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/Sync/GitTransport.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

struct RemoteConfiguration;

// Moves the Git LFS content that a plain fetch or push leaves behind, and only when there is something to move:
// downloads what a commit's tree sends through LFS, uploads what the local LFS object folder holds. git-lfs runs
// through the transport, as "git lfs", so that it gets the transfer's environment and leading options (git hands
// them on to the program it starts) and the push address when it uploads. Immutable; safe to share.
class LfsTransfer {
public:
    // inspection: a runner with the fsmonitor-off preset, for the tree inspector and the object store.
    LfsTransfer(std::shared_ptr<const GitTransport> transport, const PresetGitRunner& inspection);

    // Fetches the LFS content of the commit from the remote when the commit's tree holds any file whose filter
    // attribute is "lfs". Answers git-lfs's result when it failed, none when nothing had to be downloaded or the
    // download succeeded.
    std::optional<GitResult> download(const QString& root, const RemoteConfiguration& configuration,
        const QString& commit, IGitProgressSink* progress, const Domain::CancellationToken& token) const;

    // Pushes the LFS content the head commit needs to the remote's push address when the LFS object folder holds
    // any file. Answers git-lfs's result when it failed, none otherwise.
    std::optional<GitResult> upload(const QString& root, const RemoteConfiguration& configuration, const QString& head,
        IGitProgressSink* progress, const Domain::CancellationToken& token) const;
    // Whether the LFS object folder holds any file, the question upload() asks before it sends.
    bool holdsContent(const QString& root, const Domain::CancellationToken& token) const;

    // Reports the progress text, then runs "lfs <subcommand> -- <remote> <commit>" through the transport ("push"
    // goes to the push address). Answers the result when git-lfs exited with anything but 0, else none.
    // Transport failures (an account that cannot be lent, cancellation, an unsafe address) pass to the caller.
    std::optional<GitResult> run(const QString& root, const RemoteConfiguration& configuration, const QString& commit,
        const QString& subcommand, const QString& progressText, IGitProgressSink* progress,
        const Domain::CancellationToken& token) const;

    // The progress texts of the two transfers.
    static QString downloading();
    static QString uploading();

private:
    std::shared_ptr<const GitTransport> transport_;
    LfsTreeInspector inspector_;
    LfsStorage storage_;
};

} // namespace Orvo::Infrastructure

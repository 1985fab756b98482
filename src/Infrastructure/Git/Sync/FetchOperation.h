#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Merge/VerifiedMerge.h"
#include "Infrastructure/Git/Processes/GitResult.h"
#include "Infrastructure/Git/Processes/IGitProgressSink.h"
#include "Infrastructure/Git/Sync/GitTransport.h"
#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"
#include "Infrastructure/Git/Sync/SyncStateReader.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Fetch and pull of the current branch against one remote. Fetch brings every remote-tracking branch of the remote
// up to date in one atomic git run, the remote's own fetch mappings forced and nothing else written (no FETCH_HEAD,
// no automatic maintenance). Pull fetches while proving that the upstream still exists on the remote, reads how the
// branch and the fetched upstream relate, refuses a merge that would bring back commits a force push removed from
// the upstream, downloads the Git LFS content the merge will need, and hands the merge to the verified merge with the
// pull kind.
//
// Keeps no state between calls. Cancellation and the transfer's silence limit throw OperationCanceledException from
// the transport after its lock files are released; local git failures and malformed output propagate.
class FetchOperation {
public:
    FetchOperation(GitTransport transport, SyncStateReader states, RemoteConfigurationReader configurations,
        VerifiedMerge merge, LfsTransfer lfs);

    // Fetches every mapping of the configuration ("+source:destination", in order), then the extra refspecs.
    // Succeeded when git exits with 0; otherwise Rejected with the transfer's sentence and git's redacted output.
    Domain::GitWriteResult fetch(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const QStringList& extraRefspecs,
        const Domain::CancellationToken& token) const;

    // Fetches, then merges the request's upstream branch into the snapshot's branch unless the branch already holds
    // it or a refusal applies. The merge's outcome is the pull's.
    Domain::GitWriteResult pull(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
        const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const;

    // The options of every fetch, in order.
    static QStringList fetchOptions();

    // "Fetching branch references…"
    static const QString& fetching();
    // "Merging the fetched branch…"
    static const QString& merging();
    // "Fetch completed. Local branch references are up to date for this fetch."
    static const QString& fetched();
    // "The upstream branch is no longer on the remote. Nothing was fetched or merged; choose another upstream
    // branch, or push to create it there again."
    static const QString& upstreamGone();
    // "Fetch completed, but the selected upstream branch is unavailable. Choose another branch."
    static const QString& upstreamUnavailable();
    // "Fetch completed. Your branch already contains the upstream commits."
    static const QString& alreadyContains();
    // "Fetch completed, but the upstream was rewritten by a force push and this branch still holds commits it
    // dropped, so a pull would merge them back in. Nothing was merged: reset the branch to the upstream, or rebase
    // your own commits onto it."
    static const QString& upstreamRewritten();
    // "Git LFS could not download the content of the incoming files, so nothing was merged. Git LFS's details are
    // below."
    static const QString& lfsDownloadFailed();

private:
    GitTransport transport_;
    SyncStateReader states_;
    RemoteConfigurationReader configurations_;
    VerifiedMerge merge_;
    LfsTransfer lfs_;
};

} // namespace Orvo::Infrastructure

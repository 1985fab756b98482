/*
 * Runs fetch and pull as a chain of steps that each may end the operation with a result for the
 * user. Pull calls fetch with one extra refspec, compares the branch with the fetched upstream,
 * downloads LFS content if needed, confirms that the remote's configuration has not changed, and
 * only then merges. A rejection after the fetch leaves the updated remote-tracking refs in place.
 * The user-facing sentences stand at the end.
 */
#include "Infrastructure/Git/Sync/FetchOperation.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Merge/MergeCommand.h"
#include "Domain/Merge/MergeKind.h"
#include "Domain/Merge/MergeMessageDefaults.h"
#include "Domain/Writes/IWriteProgress.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Sync/TransportFailureText.h"
#include "Infrastructure/Git/WriteGate/StoppedWriteLock.h"

#include <future>
#include <memory>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::GitWriteOutcome;
using Domain::GitWriteResult;

FetchOperation::FetchOperation(GitTransport transport, SyncStateReader states, RemoteConfigurationReader configurations,
    VerifiedMerge merge, LfsTransfer lfs)
    : transport_(std::move(transport))
    , states_(std::move(states))
    , configurations_(std::move(configurations))
    , merge_(std::move(merge))
    , lfs_(std::move(lfs))
{
}

// pull() relies on "--atomic": one missing source ref must stop all ref updates. "--progress" is
// needed because git otherwise reports progress only to a terminal.
QStringList FetchOperation::fetchOptions()
{
    // The empty --refmap= makes git use only the refspecs of the command line.
    return { u"--atomic"_s, u"--no-write-fetch-head"_s, u"--no-auto-gc"_s, u"--progress"_s, u"--refmap="_s };
}

GitWriteResult FetchOperation::fetch(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const QStringList& extraRefspecs,
    const Domain::CancellationToken& token) const
{
    reportStep(request, fetching());

    QStringList refspecs;
    QStringList guarded;
    for (const Domain::RemoteRefspecMapping& mapping : configuration.mappings) {
        refspecs.append(u'+' + mapping.source + u':' + mapping.destination);
        guarded.append(mapping.destination);
    }
    refspecs.append(extraRefspecs);
    // A stopped fetch must leave no lock file in the remote-tracking or tag namespaces, in packed-refs or in the
    // reftable list.
    guarded.append({ u"refs/tags/*"_s, u"packed-refs"_s });
    // Linked worktrees share their refs through the common directory, so the locks are looked for
    // there; the root stands in when the snapshot has none. The transport gets a pointer to this
    // guard, which must therefore live until the run has ended.
    const StoppedWriteLock guard(
        StoppedWriteLock::refStorage(snapshot.commonDirectory.value_or(snapshot.root), guarded));

    // Stays empty when the request wants no progress, and the transport then gets a null pointer.
    std::optional<WriteProgressLines> sink;
    if (request.common.progress)
        sink.emplace(request.common.progress.get());

    const GitResult result = transport_.transport(snapshot.root, configuration, u"fetch"_s,
        TransportRun {
            .options = fetchOptions(),
            .operands = refspecs,
            .progress = sink ? &*sink : nullptr,
            .stoppedWriteLock = &guard,
        },
        token);

    if (result.exitCode != 0) {
        GitWriteResult rejected
            = GitWriteResult::rejected(TransportFailureText::explain(result), GitOutputText::details(result));
        // Kept apart from the message, so that a caller can tell refused credentials from other
        // failures without reading text.
        rejected.refusedCredentials = TransportFailureText::refusesCredentials(result);
        return rejected;
    }
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = fetched() };
}

GitWriteResult FetchOperation::pull(const Domain::SyncRequest& request, const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const
{
    // Checked before the network is used. The tracking ref is needed again for the merge message.
    if (!request.sync.branch || !request.sync.branch->trackingRef)
        throw Domain::ArgumentException(u"Expected an upstream branch with a remote-tracking ref."_s);
    const Domain::SyncBranch& branch = *request.sync.branch;

    // The source ref alone, without a destination: an atomic fetch then fails, and updates nothing, when the
    // remote no longer has it.
    const GitWriteResult fetched = fetch(request, snapshot, configuration, { branch.sourceRef }, token);
    // Must come before the general outcome check, which would return the transfer's own sentence
    // instead of naming the missing upstream. The full source ref is part of the search, such as
    // "couldn't find remote ref refs/heads/topic", and case matters in ref names.
    if (fetched.details.contains(u"couldn't find remote ref "_s + branch.sourceRef, Qt::CaseSensitive))
        return GitWriteResult::rejected(upstreamGone(), fetched.details);
    if (fetched.outcome != GitWriteOutcome::Succeeded)
        return fetched;

    // The fetch went where git's configuration pointed when it started: the remote must still read as it did. With no
    // LFS download between them, that check asks git while the upstream is read again, both after the fetch; its
    // answer is taken where it always was, right before the merge.
    std::future<bool> unchangedRead;
    // The lambda holds references to the arguments of this call. That works with the early returns
    // below because the destructor of a future from std::async waits for its task; the answer, or
    // an exception, is then dropped.
    if (!snapshot.lfsInstalled)
        unchangedRead = std::async(
            std::launch::async, [&] { return configurations_.isUnchanged(snapshot, configuration, token); });
    const SyncStateReader::Upstream upstream = states_.readUpstream(snapshot, branch, token);
    if (!upstream.tip)
        return GitWriteResult::rejected(upstreamUnavailable());
    // Comes before the test for dropped commits: with nothing to bring in, such as 2 ahead and 0
    // behind, the pull has succeeded whatever happened to the upstream.
    if (upstream.behind == 0)
        return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = alreadyContains() };
    if (upstream.dropped)
        return GitWriteResult::rejected(upstreamRewritten());

    if (snapshot.lfsInstalled) {
        // A sink of its own, as the one in fetch() ended with that call.
        std::optional<WriteProgressLines> sink;
        if (request.common.progress)
            sink.emplace(request.common.progress.get());
        // A returned result means failure; an empty optional lets the pull go on to the merge.
        if (const std::optional<GitResult> failed
            = lfs_.download(snapshot.root, configuration, *upstream.tip, sink ? &*sink : nullptr, token))
            return GitWriteResult::rejected(lfsDownloadFailed(), GitOutputText::details(*failed));
    }

    reportStep(request, merging());

    // The future is valid only if the check was started above. get() waits for it and rethrows
    // what it threw; otherwise the check runs here, after the LFS download, so that a change
    // during the download is noticed too.
    const bool unchanged
        = unchangedRead.valid() ? unchangedRead.get() : configurations_.isUnchanged(snapshot, configuration, token);
    if (!unchanged)
        return GitWriteResult::rejected(Domain::MergeKind::pull().text.changed);

    // The target is the commit id read above and not the ref name, so a tracking ref that moves in
    // the meantime does not change what is merged. targetContainsHead follows from the counts: 0
    // ahead and 3 behind gives true, 2 ahead and 3 behind gives false. A missing tree or branch
    // name is passed as an empty string.
    return merge_.merge(
        Domain::MergeCommand {
            .before = std::make_shared<const Domain::RepositorySnapshot>(snapshot),
            .target = *upstream.tip,
            .kind = Domain::MergeKind::pull(),
            .message = Domain::MergeMessages::pull(*branch.trackingRef, snapshot.branch.value_or(QString())),
            .noFastForward = false,
            .progress = request.common.progress,
            .targetTree = upstream.tree.value_or(QString()),
            .targetContainsHead = upstream.ahead == 0,
        },
        token);
}

// This and the sentences below are function-local statics: built once on first use, also with
// several threads, and valid as references until the program ends.
const QString& FetchOperation::fetching()
{
    static const QString text = u"Fetching branch references…"_s;
    return text;
}

const QString& FetchOperation::merging()
{
    static const QString text = u"Merging the fetched branch…"_s;
    return text;
}

const QString& FetchOperation::fetched()
{
    static const QString text = u"Fetch completed. Local branch references are up to date for this fetch."_s;
    return text;
}

// "Nothing was fetched" holds because pull() names the source ref in the same atomic fetch as the
// mappings.
const QString& FetchOperation::upstreamGone()
{
    static const QString text = u"The upstream branch is no longer on the remote. Nothing was fetched or merged; "
                                u"choose another upstream branch, or push to create it there again."_s;
    return text;
}

const QString& FetchOperation::upstreamUnavailable()
{
    static const QString text = u"Fetch completed, but the selected upstream branch is unavailable. Choose another "
                                u"branch."_s;
    return text;
}

// Goes with a Succeeded outcome, unlike the other sentences that pull() returns itself.
const QString& FetchOperation::alreadyContains()
{
    static const QString text = u"Fetch completed. Your branch already contains the upstream commits."_s;
    return text;
}

const QString& FetchOperation::upstreamRewritten()
{
    static const QString text
        = u"Fetch completed, but the upstream was rewritten by a force push and this branch still holds commits it "
          u"dropped, so a pull would merge them back in. Nothing was merged: reset the branch to the upstream, or "
          u"rebase your own commits onto it."_s;
    return text;
}

// Shown with the output of the failed LFS run as details, which its last sentence points to.
const QString& FetchOperation::lfsDownloadFailed()
{
    static const QString text = u"Git LFS could not download the content of the incoming files, so nothing was "
                                u"merged. Git LFS's details are below."_s;
    return text;
}

} // namespace Orvo::Infrastructure

/*
 * Runs a confirmed merge as a chain of awaited writes: an LFS download for a remote branch, a
 * switch, the merge, a push and the way back. Each step's result decides whether the next one
 * starts, and the sentences collected on the way become one message and status line. The flow can
 * be destroyed during any await, so its members are used again only after a guard pointer was
 * checked.
 */
#include "Application/Merge/MergeFlow.h"

#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Merge/MergeMessageDefaults.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/Text/MergeText.h"
#include "Domain/Sync/RepositorySyncState.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>
#include <QStringList>

#include <utility>

namespace Orvo::Application {

namespace {

using Snapshot = std::shared_ptr<const Domain::RepositorySnapshot>;

// No result counts as a failure, so a write that gave none stops the steps that depend on it.
bool succeeded(const std::optional<Domain::GitWriteResult>& result)
{
    return result && result->outcome == Domain::GitWriteOutcome::Succeeded;
}

// The result's own words, none when it has none.
std::optional<QString> reasonOf(const std::optional<Domain::GitWriteResult>& result)
{
    if (!result || result->message.isEmpty())
        return std::nullopt;
    return result->message;
}

} // namespace

MergeFlow::MergeFlow(
    Repository& repository, RemotesModel& remotes, std::shared_ptr<StatusBarState> statusBar, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , writer_(repository.writer())
    , remotes_(remotes)
    , statusBar_(std::move(statusBar))
{
}

MergeFlow::WriteTask MergeFlow::runAsync(
    std::optional<Domain::MergeChoice> choice, Domain::MergePreview preview, Domain::CancellationToken token)
{
    // The merge is pinned to the commit the preview showed; without that commit, or without both
    // branches, not even the download starts.
    if (!choice || !choice->from || !choice->into || preview.fromHead.isEmpty())
        co_return std::nullopt;
    // Turns null when the flow is destroyed during an await. After that only locals and parameters
    // may be used, as they live in the coroutine's own frame.
    const QPointer<MergeFlow> self(this);
    const Domain::BranchInfo from = *choice->from;
    const Domain::BranchInfo into = *choice->into;
    const QString incoming = preview.fromHead;

    // The content Git LFS keeps for the incoming commits comes first, so that the merge never meets a file it
    // cannot fetch halfway through.
    if (from.isRemote && from.remote) {
        RepositoryWriter::RequestBuilder download = [remote = *from.remote, incoming](const Snapshot& current) {
            return Domain::GitWriteRequest(Domain::LfsDownloadRequest { .common = { .expected = current },
                .remote = remote,
                .commit = incoming,
                .notDownloaded = lfsNotDownloaded });
        };
        WriteTask downloading = writer_.runBuiltAsync(std::move(download));
        std::optional<Domain::GitWriteResult> downloaded = co_await std::move(downloading);
        // Nothing has been switched or merged yet, so a failure or a cancel can end the run here
        // with no way back to walk.
        if (!self || !succeeded(downloaded) || token.isCancellationRequested())
            co_return downloaded;
    }

    const bool switches = choice->switchesBranch();
    if (switches) {
        WriteTask switching = switchAsync(into.name);
        std::optional<Domain::GitWriteResult> switched = co_await std::move(switching);
        // The repository is not on the receiving branch after a failed switch, so going on would
        // merge into the wrong branch.
        if (!self || !succeeded(switched))
            co_return switched;
        if (token.isCancellationRequested()) {
            // Stopped before anything was merged: only the way back is left to walk.
            if (!choice->current)
                co_return switched;
            QCoro::Task<QString> returning = switchBackAsync(*choice->current);
            QString back = co_await std::move(returning);
            if (!self)
                co_return switched;
            switched->message = switched->message + QLatin1Char(' ') + back;
            if (!repository_.isRetired())
                statusBar_->setStatus(switched->message);
            co_return switched;
        }
    }

    // An invalid message is replaced by the default one for the two branches instead of stopping
    // the merge.
    const QString message = Domain::CommitRequest::isValidMessage(choice->message)
        ? choice->message
        : Domain::MergeMessages::defaultMessage(from, into);
    // The snapshot is taken when the builder runs, but the incoming commit stays the previewed
    // one, even if the branch has moved since.
    RepositoryWriter::RequestBuilder merge
        = [name = from.name, incoming, message, noFastForward = choice->noFastForward](const Snapshot& current) {
              return Domain::GitWriteRequest(Domain::MergeRequest { .common = { .expected = current },
                  .fromName = name,
                  .fromHead = incoming,
                  .noFastForward = noFastForward,
                  .message = message });
          };
    WriteTask merging = writer_.runBuiltAsync(std::move(merge));
    std::optional<Domain::GitWriteResult> merged = co_await std::move(merging);
    if (!self || !merged)
        co_return merged;

    const bool mergeSucceeded = merged->outcome == Domain::GitWriteOutcome::Succeeded;
    // The merge's own words come first; the push and the return each append one sentence, in the
    // order they ran.
    QStringList sentences { merged->message };
    // A push is a new step towards others: after a cancel it does not start.
    if (choice->pushAfter && mergeSucceeded && !token.isCancellationRequested()) {
        // The push has to come before the switch back, because it pushes the current branch, which
        // is still the receiving one here.
        QCoro::Task<QString> pushing = pushAsync(into.name);
        QString pushed = co_await std::move(pushing);
        if (!self)
            co_return merged;
        sentences.append(std::move(pushed));
    }
    // With a merge into main started from dev: conflicts keep main checked out so that they can be
    // resolved there, a successful merge stays on main only if the choice asks for it, and every
    // other outcome, a failed merge included, goes back to dev.
    if (switches && choice->current) {
        if (merged->outcome == Domain::GitWriteOutcome::NeedsResolution)
            sentences.append(Domain::MergeText::staysForConflicts(into.name));
        else if (!(choice->stayOnTarget && mergeSucceeded)) {
            QCoro::Task<QString> returning = switchBackAsync(*choice->current);
            QString back = co_await std::move(returning);
            if (!self)
                co_return merged;
            sentences.append(std::move(back));
        }
    }

    // Only the message is replaced. The outcome stays that of the merge, so a failed push or
    // return shows in the words while the result still counts as succeeded.
    Domain::GitWriteResult combined = *merged;
    combined.message = sentences.join(QLatin1Char(' '));
    // The steps' own lines gave way to each other; the last word is the whole road.
    if (!repository_.isRetired())
        statusBar_->setStatus(combined.message);
    co_return combined;
}

MergeFlow::WriteTask MergeFlow::switchAsync(QString branch)
{
    return writer_.runBuiltAsync([branch = std::move(branch)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::BranchRequest { .common = { .expected = current },
            .branch = { .name = branch, .startPoint = std::nullopt, .switchTo = true },
            .action = Domain::BranchAction::Switch });
    });
}

QCoro::Task<QString> MergeFlow::switchBackAsync(QString branch)
{
    WriteTask switching = switchAsync(branch);
    // Nothing of the flow is touched after this await, only the branch name and the result, so no
    // guard pointer is needed.
    const std::optional<Domain::GitWriteResult> switched = co_await std::move(switching);
    if (succeeded(switched))
        co_return Domain::MergeText::switchedBack(branch);
    co_return Domain::MergeText::notSwitchedBack(branch, reasonOf(switched));
}

QCoro::Task<QString> MergeFlow::pushAsync(QString branch)
{
    // The remotes model is reached through a member after the first await, so the flow must be
    // known to be alive by then.
    const QPointer<MergeFlow> self(this);
    std::optional<Domain::RepositorySyncState> tracked;
    try {
        QCoro::Task<std::optional<Domain::RepositorySyncState>> reading = remotes_.readTrackedAsync();
        tracked = co_await std::move(reading);
    } catch (...) {
        // A failed read becomes a sentence instead of an exception, so the caller still gets to
        // switch back and report the merge.
        co_return Domain::MergeText::notPushed(branch, Domain::Failures::upstreamNotRead());
    }
    if (!self)
        co_return Domain::MergeText::notPushed(branch, Domain::Failures::pushNotStarted());
    // No tracked state means there is nothing to push to; this sentence carries no reason, unlike
    // the other failures.
    if (!tracked)
        co_return Domain::MergeText::notPushed(branch, std::nullopt);
    // What is pushed follows from the tracked state just read; the branch name serves only the
    // sentences.
    WriteTask pushing = remotes_.pushToAsync(std::move(*tracked));
    const std::optional<Domain::GitWriteResult> pushed = co_await std::move(pushing);
    if (succeeded(pushed))
        co_return Domain::MergeText::pushed(branch);
    co_return Domain::MergeText::notPushed(branch, reasonOf(pushed).value_or(Domain::Failures::pushNotStarted()));
}

} // namespace Orvo::Application

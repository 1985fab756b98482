/*
 * Keeps the state behind a repository's merges: the preview of a chosen merge, the run of a
 * confirmed one and the overview of the one in progress. Applied snapshots refresh the overview
 * and change flags, while finishing and aborting go straight to the repository's writer. Starting
 * goes through the merge flow inside the busy operation, whose token reaches the flow, so
 * cancelling that operation stops it between steps.
 */
#include "Application/Merge/MergeModel.h"

#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Application/Merge/MergeFlow.h"
#include "Domain/Naming/MergeMessages.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <functional>
#include <utility>

namespace Orvo::Application {

MergeModel::MergeModel(
    Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, MergeFlow& flow, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , flow_(flow)
    , preview_(Domain::MergePreview::empty())
    , overview_(Domain::MergeOverview::empty())
{
    // An absent preview means the branches moved under the read: the dialog shows nothing for it.
    preview_.setChangedMessage(QString());
    preview_.setFailedMessage(Domain::Failures::mergePreviewNotRead());
    // Like the writer, the flow never offers Cancel by itself; cancelling everything stops it between steps.
    busyCancel_ = repository.cancelRegistry().registerCancel([] { return false; }, [this] { busy_.cancel(); });
    connect(&repository, &Repository::snapshotApplied, this,
        [this](const Snapshot& snapshot, const Snapshot& previous) { follow(snapshot, previous); });
}

void MergeModel::follow(const Snapshot& snapshot, const Snapshot& previous)
{
    // The conflicts model follows the same signal first, so its files are the new snapshot's.
    overview_ = Domain::MergeOverview { .snapshot = snapshot, .files = repository_.conflicts().files() };
    const std::optional<QString> identity = snapshot ? snapshot->mergeIdentity() : std::nullopt;
    const std::optional<QString> before = previous ? previous->mergeIdentity() : std::nullopt;
    // From no merge to merge A both flags are set; another snapshot of A clears both; from A to
    // none only the change flag is set. The first snapshot, with no previous one, is compared with
    // no merge.
    mergeChanged_ = identity != before;
    isNewMerge_ = mergeChanged_ && repository_.hasMerge();
}

QString MergeModel::message() const
{
    const Snapshot& snapshot = repository_.snapshot();
    // A missing snapshot, merge or message all take the same route through the cleaning with an
    // empty text.
    if (!snapshot || !snapshot->merge || !snapshot->merge->message)
        return Domain::MergeMessages::clean(QString());
    return Domain::MergeMessages::clean(*snapshot->merge->message);
}

bool MergeModel::canFinish(const QString& message) const
{
    if (!repository_.canMerge())
        return false;
    // These files come from the last applied snapshot, so a conflict resolved on disk still blocks
    // finishing until a newer snapshot has been applied.
    if (overview_.files.hasConflicts() || overview_.files.hasMarkers())
        return false;
    const Snapshot& snapshot = repository_.snapshot();
    if (!snapshot || !snapshot->hasCommitIdentity())
        return false;
    return Domain::CommitRequest::isValidMessage(message);
}

MergeModel::WriteTask MergeModel::finishAsync(QString message)
{
    // Checked again here, so a caller that did not ask first cannot send a commit that the check
    // refuses.
    if (!canFinish(message))
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build = [message = std::move(message)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::CommitRequest {
            .common = { .expected = current }, .message = message, .finishesMerge = true, .amend = false });
    };
    WriteTask finishing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(finishing);
}

MergeModel::WriteTask MergeModel::abortAsync()
{
    if (!repository_.canMerge())
        co_return std::nullopt;
    RepositoryWriter::RequestBuilder build = [](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::MergeAbortRequest { .common = { .expected = current } });
    };
    WriteTask aborting = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(aborting);
}

void MergeModel::readPreview(const Domain::MergeChoice& choice)
{
    const Snapshot snapshot = repository_.snapshot();
    std::optional<QString> head = snapshot ? snapshot->head : std::nullopt;
    std::optional<QString> branch = snapshot ? snapshot->branch : std::nullopt;
    // The same branches are read again once the head or current branch has changed. An unread
    // preview never counts as shown, so asking again with equal inputs tries again.
    if (head == previewHead_ && branch == previewBranch_ && choice.into == previewInto_ && choice.from == previewFrom_
        && preview_.value().isRead())
        return;
    previewHead_ = std::move(head);
    previewBranch_ = std::move(branch);
    previewInto_ = choice.into;
    previewFrom_ = choice.from;

    // The inputs were remembered above even though nothing is read for them; the unread preview
    // lets a later call through.
    if (!workspace_ || !snapshot || !choice.isComplete() || !choice.into || !choice.from) {
        preview_.clear();
        return;
    }
    // The load owns all it needs: the shared pointers keep the workspace and the snapshot alive,
    // and the refs are copies, so the caller's choice may go away during the read.
    Loader<Domain::MergePreview>::Load load = [workspace = workspace_, snapshot, into = choice.into->ref,
                                                  from = choice.from->ref](Domain::CancellationToken token) {
        return workspace->readMergePreviewAsync(snapshot, into, from, std::move(token));
    };
    preview_.loadAsync(std::move(load), Domain::MergePreview::empty());
}

void MergeModel::clearPreview()
{
    // The remembered inputs go together with the value, so the next request is not compared with a
    // dismissed one.
    preview_.clear();
    previewHead_.reset();
    previewBranch_.reset();
    previewInto_.reset();
    previewFrom_.reset();
}

MergeModel::WriteTask MergeModel::startAsync(Domain::MergeChoice choice, Domain::MergePreview preview)
{
    // The closure keeps the choice and preview, and each call hands copies of them to the flow.
    std::function<WriteTask(Domain::CancellationToken)> run
        = [flow = &flow_, choice = std::move(choice), preview = std::move(preview)](
              Domain::CancellationToken token) { return flow->runAsync(choice, preview, std::move(token)); };
    QCoro::Task<std::optional<std::optional<Domain::GitWriteResult>>> running
        = busy_.runValueAsync<std::optional<Domain::GitWriteResult>>(std::move(run));
    std::optional<std::optional<Domain::GitWriteResult>> ran = co_await std::move(running);
    // The outer optional is empty when the operation did not run the flow, the inner one when the
    // flow gave no result; callers see none for both.
    co_return ran ? std::move(*ran) : std::nullopt;
}

void MergeModel::cancel()
{
    // The writer also serves writes from outside the flow, so without this check a cancel with no
    // merge running could stop one of those.
    if (!busy_.isBusy())
        return;
    // The flow's token is cancelled before the writer, so it is already set when the interrupted
    // write returns and the flow decides about its next step.
    busy_.cancel();
    repository_.writer().cancel();
}

} // namespace Orvo::Application

/*
 * Turns the dialog's and the panel's requests into writes of the repository's writer, and derives
 * the rebase state from each applied snapshot. Starting and turning around pass through one shared
 * operation, so the two exclude each other, while continue, skip and abort go to the writer
 * directly. The preview is a separate read, remembered by the HEAD and target it was asked for.
 * Request builders take the snapshot handed to them when the write is built and keep none from the
 * time of the click.
 */
#include "Application/Rebase/RebaseModel.h"

#include "Application/Branches/BranchesModel.h"
#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/RepositoryWriter.h"
#include "Domain/Naming/MergeMessages.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <functional>
#include <utility>

namespace Orvo::Application {

namespace {

using WriteTask = RebaseModel::WriteTask;
using Domain::CancellationToken;
using Domain::GitWriteRequest;
using Domain::GitWriteResult;

// Continue, skip and abort are plain functions that return a task, so a refusal needs a task too:
// this one ends at once with none.
WriteTask noRebaseWrite()
{
    co_return std::nullopt;
}

// A missing snapshot and a missing rebase both give none. They compare equal, so a first snapshot
// without a rebase is no change.
std::optional<QString> rebaseIdentityOf(const RebaseModel::Snapshot& snapshot)
{
    return snapshot ? snapshot->rebaseIdentity() : std::nullopt;
}

std::optional<QString> stopIdentityOf(const RebaseModel::Snapshot& snapshot)
{
    return snapshot ? snapshot->rebaseStopIdentity() : std::nullopt;
}

} // namespace

RebaseModel::RebaseModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , overview_(Domain::RebaseOverview::empty())
    , preview_(Domain::RebasePreview::empty())
{
    preview_.setChangedMessage(QString());
    preview_.setFailedMessage(Domain::Failures::rebasePreviewNotRead());
    // Qt calls directly connected slots in the order they were connected. Connecting in the
    // constructor is what lets receivers connected later read values that follow has already
    // updated.
    connect(&repository, &Repository::snapshotApplied, this, &RebaseModel::follow);
}

void RebaseModel::follow(const Snapshot& snapshot, const Snapshot& previous)
{
    // The conflicts model, made before this one, already holds the files of this snapshot.
    overview_ = Domain::RebaseOverview { .snapshot = snapshot, .files = repository_.conflicts().files() };
    // Differing identities alone are not enough: when a rebase ends, the identity goes from a
    // value to none, which differs too. hasRebase keeps that from counting as a new rebase.
    isNewRebase_ = repository_.hasRebase() && rebaseIdentityOf(snapshot) != rebaseIdentityOf(previous);
    // This has no such guard, so a stop identity that disappears also counts as a change.
    stopChanged_ = stopIdentityOf(snapshot) != stopIdentityOf(previous);
}

QString RebaseModel::message() const
{
    const Snapshot& snapshot = repository_.snapshot();
    const std::optional<QString> stopped
        = snapshot && snapshot->rebase ? snapshot->rebase->message : std::optional<QString>();
    return Domain::MergeMessages::clean(stopped.value_or(QString()));
}

bool RebaseModel::canContinue(const QString& message) const
{
    const Snapshot& snapshot = repository_.snapshot();
    // Unstaged changes block continuing as well. The overview dates from the last applied
    // snapshot, whereas the commit identity comes from the repository's present one, which is
    // tested for null before it is used.
    return repository_.canRebase() && !overview_.hasConflicts() && !overview_.hasMarkers() && !overview_.hasUnstaged()
        && snapshot && snapshot->hasCommitIdentity() && Domain::CommitRequest::isValidMessage(message);
}

WriteTask RebaseModel::continueAsync(QString message)
{
    if (!canContinue(message))
        return noRebaseWrite();
    return repository_.writer().runBuiltAsync([message = std::move(message)](const Snapshot& current) {
        return GitWriteRequest(Domain::RebaseContinueRequest { .common = { .expected = current }, .message = message });
    });
}

WriteTask RebaseModel::skipAsync()
{
    if (!repository_.canRebase())
        return noRebaseWrite();
    return repository_.writer().runBuiltAsync([](const Snapshot& current) {
        return GitWriteRequest(Domain::RebaseSkipRequest { .common = { .expected = current } });
    });
}

WriteTask RebaseModel::abortAsync()
{
    if (!repository_.canRebase())
        return noRebaseWrite();
    return repository_.writer().runBuiltAsync([](const Snapshot& current) {
        return GitWriteRequest(Domain::RebaseAbortRequest { .common = { .expected = current } });
    });
}

void RebaseModel::readPreview(const Domain::RebaseChoice& choice)
{
    const Snapshot& snapshot = repository_.snapshot();
    const std::optional<QString> head = snapshot ? snapshot->head : std::nullopt;
    // The branch being rebased is always the current one, so only HEAD and the target decide.
    if (head == previewHead_ && choice.onto == previewOnto_ && preview_.value().isRead())
        return;
    // Recorded before the checks below, so the pair names the last choice asked for even when
    // nothing is loaded for it.
    previewHead_ = head;
    previewOnto_ = choice.onto;
    // The target is dereferenced further down, so it is tested here by itself besides isComplete.
    if (!workspace_ || !snapshot || !choice.isComplete() || !choice.onto) {
        preview_.clear();
        return;
    }
    // Workspace and snapshot are captured as shared pointers, which keeps both alive through the
    // read without capturing this.
    Loader<Domain::RebasePreview>::Load load
        = [workspace = workspace_, snapshot, onto = choice.onto->ref](
              CancellationToken token) { return workspace->readRebasePreviewAsync(snapshot, onto, std::move(token)); };
    // The task is not awaited: the call returns at once and the outcome shows up in preview_.
    preview_.loadAsync(std::move(load), Domain::RebasePreview::empty());
}

void RebaseModel::clearPreview()
{
    preview_.clear();
    previewHead_.reset();
    previewOnto_.reset();
}

WriteTask RebaseModel::startAsync(Domain::BranchInfo target, QString targetHead)
{
    // The operation's token is ignored on purpose of the split in cancel(), which stops the write
    // through the writer itself.
    std::function<WriteTask(CancellationToken)> work = [this, target = std::move(target), head = std::move(targetHead)](
                                                           CancellationToken) { return startNowAsync(target, head); };
    QCoro::Task<std::optional<std::optional<GitWriteResult>>> running
        = busy_.runValueAsync<std::optional<GitWriteResult>>(std::move(work));
    std::optional<std::optional<GitWriteResult>> ran = co_await std::move(running);
    // The outer optional is empty when the operation dropped the call because another one runs,
    // the inner one when the writer gave no result. Callers see none for both.
    co_return ran ? std::move(*ran) : std::nullopt;
}

WriteTask RebaseModel::startNowAsync(Domain::BranchInfo target, QString targetHead)
{
    return repository_.writer().runBuiltAsync(
        [name = std::move(target.name), head = std::move(targetHead)](const Snapshot& current) {
            return GitWriteRequest(
                Domain::RebaseRequest { .common = { .expected = current }, .ontoName = name, .ontoHead = head });
        });
}

void RebaseModel::cancel()
{
    // The writer is shared by the whole repository. Without this test, a cancel with no start or
    // turn-around running would stop a write begun elsewhere, such as a continue, which does not
    // pass through busy_.
    if (!busy_.isBusy())
        return;
    // Both calls are needed: cancelling the operation alone would not reach git, since its work
    // never looks at the token.
    busy_.cancel();
    repository_.writer().cancel();
}

QCoro::Task<std::optional<QString>> RebaseModel::turnAroundAsync(QString branch)
{
    std::function<QCoro::Task<std::optional<QString>>(CancellationToken)> work
        = [this, branch = std::move(branch)](CancellationToken) { return switchNowAsync(branch); };
    QCoro::Task<std::optional<std::optional<QString>>> running
        = busy_.runValueAsync<std::optional<QString>>(std::move(work));
    std::optional<std::optional<QString>> ran = co_await std::move(running);
    co_return ran ? std::move(*ran) : std::nullopt;
}

QCoro::Task<std::optional<QString>> RebaseModel::switchNowAsync(QString branch)
{
    // The switch is awaited, and this model or the branches model may be gone when it resumes, so
    // both are held weakly and tested before the list is used.
    const QPointer<RebaseModel> self(this);
    const QPointer<BranchesModel> branches(&repository_.branches());
    WriteTask switching = branches->writeAsync(
        Domain::BranchAction::Switch, Domain::BranchOperation { .name = branch, .switchTo = true });
    const std::optional<GitWriteResult> result = co_await std::move(switching);
    if (result && result->outcome == Domain::GitWriteOutcome::Succeeded) {
        // The dialog reads the new current branch from the list, so it waits for the list read the switch started.
        if (self && branches) {
            QCoro::Task<> listing = branches->branches().currentLoadAsync();
            co_await std::move(listing);
        }
        // Reached also when either model has gone: the switch itself succeeded, so there is no
        // sentence to show.
        co_return std::nullopt;
    }
    // The write's own message comes first. A refused switch, or a failed one with an empty
    // message, gets the general sentence naming the branch.
    if (result && !result->message.isEmpty())
        co_return result->message;
    co_return Domain::Failures::switchNotStarted(branch);
}

} // namespace Orvo::Application

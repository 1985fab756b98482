/*
 * Keeps the stash list and two flags in step with the repository and sends stash writes through
 * its writer. The loader keys the list by the stash head of the snapshot, while update derives the
 * flags from the same snapshot and from whether the repository can write. writeAsync adds the one
 * reload that the key cannot trigger.
 */
#include "Application/Live/StashesModel.h"

#include "Application/Live/Repository.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

namespace {

std::optional<QString> stashHeadOf(const StashesModel::Snapshot& snapshot)
{
    return snapshot ? snapshot->stashHead : std::nullopt;
}

} // namespace

StashesModel::StashesModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , stashes_(QList<Domain::StashEntry> {}, &repository.cancelRegistry())
{
    stashes_.setFailedMessage(Domain::Failures::stashesNotRead());
    // The function holds its own reference to the workspace and does not capture the model.
    if (workspace)
        stashes_.setRead([workspace](Snapshot snapshot, Domain::CancellationToken token) {
            return workspace->readStashesAsync(std::move(snapshot), std::move(token));
        });
    stashes_.setKey([](const Snapshot& snapshot) {
        // Without a stash the key is an invalid QVariant, which stands for an empty list rather
        // than a list to read.
        const std::optional<QString> head = stashHeadOf(snapshot);
        return head ? QVariant(*head) : QVariant();
    });
    stashes_.setSource(&repository);
    connect(&repository, &Repository::snapshotApplied, this, &StashesModel::update);
    connect(&repository, &Repository::canWriteChanged, this, &StashesModel::update);
    // The signals tell only of later changes, so the flags are first taken from what the
    // repository shows now.
    update();
}

void StashesModel::update()
{
    const Snapshot& snapshot = repository_.snapshot();
    const bool hasStashes = snapshot && snapshot->stashHead.has_value();
    const bool canPush = repository_.canWrite() && snapshot && snapshot->changedFiles() > 0;
    // Each flag is stored before its signal, so a handler reads the new value; an unchanged flag
    // stays silent.
    if (hasStashes != hasStashes_) {
        hasStashes_ = hasStashes;
        emit hasStashesChanged();
    }
    if (canPush != canPush_) {
        canPush_ = canPush;
        emit canPushChanged();
    }
}

StashesModel::WriteTask StashesModel::writeAsync(Domain::StashAction action, Domain::StashOperation stash)
{
    const QPointer<StashesModel> self(this);
    // Taken before the write starts, as the write may replace the snapshot.
    const std::optional<QString> headBefore = stashHeadOf(repository_.snapshot());
    WriteTask writing = repository_.writer().runBuiltAsync([action, stash = std::move(stash)](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::StashRequest { .common = { .expected = current }, .stash = stash, .action = action });
    });
    std::optional<Domain::GitWriteResult> result = co_await std::move(writing);
    // Dropping an older entry leaves refs/stash where it was, so no snapshot names another key: the list that lost
    // the entry is read here. A drop of the newest entry moved the head, and the snapshot already read the list.
    if (self && result && action == Domain::StashAction::Drop) {
        const std::optional<QString> headAfter = stashHeadOf(self->repository_.snapshot());
        // With entries a, b and c, newest first, dropping b leaves the head at a, so the list is
        // reloaded. Dropping a makes the head b, and dropping a sole entry leaves none; both skip
        // the reload.
        if (headAfter && headAfter == headBefore) {
            QCoro::Task<> reading = self->stashes_.reloadAsync();
            co_await std::move(reading);
        }
    }
    co_return result;
}

} // namespace Orvo::Application

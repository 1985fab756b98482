#include "Application/Live/StashesModel.h"

#include "Application/Live/Repository.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <utility>

namespace Orvo::Application {

StashesModel::StashesModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , stashes_(QList<Domain::StashEntry> {}, &repository.cancelRegistry())
{
    stashes_.setFailedMessage(Domain::Failures::stashesNotRead());
    if (workspace)
        stashes_.setRead([workspace](Snapshot snapshot, Domain::CancellationToken token) {
            return workspace->readStashesAsync(std::move(snapshot), std::move(token));
        });
    stashes_.setKey([](const Snapshot& snapshot) {
        return snapshot && snapshot->stashHead ? QVariant(*snapshot->stashHead) : QVariant();
    });
    stashes_.setSource(&repository);
    connect(&repository, &Repository::snapshotApplied, this, &StashesModel::update);
    connect(&repository, &Repository::canWriteChanged, this, &StashesModel::update);
    update();
}

void StashesModel::update()
{
    const Snapshot& snapshot = repository_.snapshot();
    const bool hasStashes = snapshot && snapshot->stashHead.has_value();
    const bool canPush = repository_.canWrite() && snapshot && snapshot->changedFiles() > 0;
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
    return repository_.writer().runBuiltAsync([action, stash = std::move(stash)](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::StashRequest { .common = { .expected = current }, .stash = stash, .action = action });
    });
}

} // namespace Orvo::Application

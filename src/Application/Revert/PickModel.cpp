/*
 * Notices when a cherry-pick or revert begins and builds the requests that continue or abort it.
 * The only state kept is the flag that follow sets from each pair of successive snapshots; wording
 * and the finish check are read from the repository when asked.
 */
#include "Application/Revert/PickModel.h"

#include "Application/Conflicts/ConflictsModel.h"
#include "Application/Live/Repository.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

namespace Orvo::Application {

namespace {

std::optional<QString> pickIdentityOf(const PickModel::Snapshot& snapshot)
{
    return snapshot ? snapshot->pickIdentity() : std::nullopt;
}

} // namespace

PickModel::PickModel(Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(repository)
{
    // A snapshot applied before this connection is not looked at, so the flag stays false until
    // the next one.
    connect(&repository, &Repository::snapshotApplied, this, &PickModel::follow);
}

void PickModel::follow(const Snapshot& snapshot, const Snapshot& previous)
{
    // Identities going from none to A or from A to B count as new, A to A does not. A to none
    // differs as well, and hasPick keeps that from counting.
    isNewPick_ = repository_.hasPick() && pickIdentityOf(snapshot) != pickIdentityOf(previous);
}

Domain::PickWords PickModel::words() const
{
    const Snapshot& snapshot = repository_.snapshot();
    return Domain::PickWords { .operation = snapshot ? snapshot->operation : Domain::RepositoryOperation::Revert };
}

bool PickModel::canFinish() const
{
    return repository_.canFinishPick() && !repository_.conflicts().files().isBlocked();
}

PickModel::WriteTask PickModel::finishAsync()
{
    return repository_.writer().runBuiltAsync([](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::PickContinueRequest { .common = { .expected = current } });
    });
}

PickModel::WriteTask PickModel::abortAsync()
{
    return repository_.writer().runBuiltAsync([](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::PickAbortRequest { .common = { .expected = current } });
    });
}

} // namespace Orvo::Application

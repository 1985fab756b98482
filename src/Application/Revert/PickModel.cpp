#include "Application/Revert/PickModel.h"

#include "Application/Live/Repository.h"
#include "Domain/Merge/MergeFiles.h"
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
    connect(&repository, &Repository::snapshotApplied, this, &PickModel::follow);
}

void PickModel::follow(const Snapshot& snapshot, const Snapshot& previous)
{
    isNewPick_ = repository_.hasPick() && pickIdentityOf(snapshot) != pickIdentityOf(previous);
}

Domain::PickWords PickModel::words() const
{
    const Snapshot& snapshot = repository_.snapshot();
    return Domain::PickWords { .operation = snapshot ? snapshot->operation : Domain::RepositoryOperation::Revert };
}

bool PickModel::canFinish() const
{
    // pending: the conflicts model's files once it lands (it reads them from the same snapshot).
    return repository_.canFinishPick() && !Domain::MergeFiles::from(repository_.snapshot()).isBlocked();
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

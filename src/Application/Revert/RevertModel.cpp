/*
 * Words the revert of the commit set by setCommit and sends a revert request to the repository's
 * writer. The refusal is worked out anew on each call against the present snapshot, and canRevert
 * adds the repository's own permission to write. revertAsync works on the commit passed in, not on
 * the stored one.
 */
#include "Application/Revert/RevertModel.h"

#include "Application/Live/Repository.h"
#include "Domain/History/CommitRefusals.h"
#include "Domain/Presentation/Text/RevertText.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

namespace Orvo::Application {

RevertModel::RevertModel(Repository& repository, QObject* parent)
    : QObject(parent)
    , repository_(repository)
{
}

QString RevertModel::title() const
{
    return commit_ ? Domain::RevertText::title(commit_->id) : QString();
}

QString RevertModel::question() const
{
    if (!commit_)
        return QString();
    const Snapshot& snapshot = repository_.snapshot();
    // A missing snapshot and a snapshot without a branch look the same to the text: no branch.
    return Domain::RevertText::question(snapshot ? snapshot->branch : std::nullopt, commit_->subject);
}

QString RevertModel::refusal() const
{
    return commit_ ? Domain::CommitRefusals::revert(*commit_, repository_.snapshot()) : QString();
}

bool RevertModel::canRevert() const
{
    return repository_.canWrite() && refusal().isEmpty();
}

RevertModel::WriteTask RevertModel::revertAsync(Domain::HistoryCommit commit)
{
    // The id moves into the builder, which therefore depends neither on this object nor on the
    // parameter.
    return repository_.writer().runBuiltAsync([id = std::move(commit.id)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::RevertRequest { .common = { .expected = current }, .commit = id });
    });
}

} // namespace Orvo::Application

/*
 * Prepares a cherry-pick for confirmation and passes it to the repository's writer. askAsync
 * stores the commit and whether the branch holds it; the title, question and refusal are then
 * worked out on each call, the last two with the repository's current snapshot. cherryPickAsync
 * uses its own argument, not the asked commit.
 */
#include "Application/CherryPick/CherryPickModel.h"

#include "Application/Live/Repository.h"
#include "Domain/History/CommitRefusals.h"
#include "Domain/Presentation/Text/CherryPickText.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

CherryPickModel::CherryPickModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
{
}

QCoro::Task<> CherryPickModel::askAsync(Domain::HistoryCommit commit)
{
    const QPointer<CherryPickModel> self(this);
    alreadyContained_ = false;
    bool contained = false;
    // A shared copy keeps this snapshot alive through the await, even if the repository moves on
    // to another.
    const Snapshot snapshot = repository_.snapshot();
    if (workspace_ && snapshot) {
        try {
            QCoro::Task<std::optional<bool>> reading
                = workspace_->readContainsAsync(snapshot, commit.id, Domain::CancellationToken());
            contained = (co_await std::move(reading)).value_or(false);
        } catch (...) {
            // Not known to be on the branch: the cherry-pick is not refused for that reason.
            contained = false;
        }
        // Placed after the catch so that a failed read is covered too; the lines below would write
        // to a destroyed model.
        if (!self)
            co_return;
    }
    // Set together after the read, so the flag belongs to the commit stored with it.
    alreadyContained_ = contained;
    commit_ = std::move(commit);
}

QString CherryPickModel::title() const
{
    return commit_ ? Domain::CherryPickText::title(commit_->id) : QString();
}

QString CherryPickModel::question() const
{
    if (!commit_)
        return QString();
    const Snapshot& snapshot = repository_.snapshot();
    return Domain::CherryPickText::question(snapshot ? snapshot->branch : std::nullopt, commit_->subject);
}

QString CherryPickModel::refusal() const
{
    return commit_ ? Domain::CommitRefusals::cherryPick(*commit_, repository_.snapshot(), alreadyContained_)
                   : QString();
}

bool CherryPickModel::canCherryPick() const
{
    // The refusal is also empty when no commit was asked, so true does not imply that there is
    // one.
    return repository_.canWrite() && refusal().isEmpty();
}

CherryPickModel::WriteTask CherryPickModel::cherryPickAsync(Domain::HistoryCommit commit)
{
    // The request is built from the snapshot the writer passes in, not from the one askAsync read.
    return repository_.writer().runBuiltAsync([id = std::move(commit.id)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::CherryPickRequest { .common = { .expected = current }, .commit = id });
    });
}

} // namespace Orvo::Application

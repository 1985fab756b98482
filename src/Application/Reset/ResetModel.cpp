/*
 * Measures what a reset to a chosen commit would do, words it for the dialog, and sends the reset
 * to the repository's writer. askAsync runs up to three reads against one snapshot and stores
 * their results together with the HEAD of that snapshot. The texts and the refusal then combine
 * these stored answers with the repository's snapshot at the time of the call, so they can change
 * without a new question. resetAsync takes its commit from the caller and does not read the stored
 * target.
 */
#include "Application/Reset/ResetModel.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/History/CommitRefusals.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Presentation/Text/ResetText.h"
#include "Domain/Status/OverwrittenUntracked.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace Orvo::Application {

ResetModel::ResetModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
{
}

QCoro::Task<> ResetModel::askAsync(Domain::HistoryCommit target)
{
    const QPointer<ResetModel> self(this);
    const Snapshot snapshot = repository_.snapshot();
    // Taken from the same snapshot the reads use, so the refusal can compare the HEAD the distance
    // was measured from with the present one.
    std::optional<QString> askedHead = snapshot ? snapshot->head : std::nullopt;
    std::optional<std::int32_t> distance;
    std::optional<QList<Domain::GitPath>> untracked;
    std::optional<QList<Domain::GitPath>> ignored;
    distanceFailed_ = false;
    bool failed = false;
    if (workspace_ && snapshot) {
        // One after the other: a failure skips what is left and keeps what was read before it.
        try {
            QCoro::Task<std::optional<int>> measuring
                = workspace_->readDistanceAsync(snapshot, target.id, Domain::CancellationToken());
            distance = co_await std::move(measuring);
            // Checked after each read, because the next one goes through the workspace_ member,
            // which is gone if the model was destroyed during the wait.
            if (!self)
                co_return;
            QCoro::Task<std::optional<QList<Domain::GitPath>>> listing
                = workspace_->readNotInIndexAsync(snapshot, target.id, Domain::CancellationToken());
            untracked = co_await std::move(listing);
            if (!self)
                co_return;
            // Git's status never lists an ignored file, yet a hard reset overwrites it like any other.
            QCoro::Task<std::optional<QList<Domain::GitPath>>> ignoring
                = workspace_->readIgnoredInTheWayAsync(snapshot, target.id, Domain::CancellationToken());
            ignored = co_await std::move(ignoring);
        } catch (...) {
            // Only a local is set, since the exception can arrive after the model's destruction;
            // the check below comes before members are touched.
            failed = true;
        }
        if (!self)
            co_return;
    }
    // Nothing suspends from here on, so a reader on the UI thread sees one question's answers as a
    // set. If the distance came back as 3 and the second read threw, distance_ is 3, both lists
    // are none and distanceFailed_ is true: the summary has a text, yet the refusal reports the
    // failure.
    distanceFailed_ = failed;
    target_ = std::move(target);
    distance_ = distance;
    askedHead_ = std::move(askedHead);
    untracked_ = std::move(untracked);
    ignored_ = std::move(ignored);
}

QString ResetModel::branchName() const
{
    const Snapshot& snapshot = repository_.snapshot();
    return snapshot && snapshot->branch ? *snapshot->branch : QString();
}

QString ResetModel::title() const
{
    return target_ ? Domain::ResetText::title(branchName(), Domain::GitObjectId::shortId(target_->id, 7)) : QString();
}

QString ResetModel::refusal() const
{
    if (!target_)
        return QString();
    if (distanceFailed_)
        return Domain::ResetText::distanceUnreadable(branchName());
    // The flag separates two cases that share the number 0: a measured distance of 0 gives
    // onBranch true, while no distance gives onBranch false with 0 as a filler.
    const Domain::CommitRefusals::ResetPosition position { .onBranch = distance_.has_value(),
        .distance = distance_.value_or(0) };
    return Domain::CommitRefusals::reset(*target_, repository_.snapshot(), position, askedHead_);
}

bool ResetModel::canReset() const
{
    return repository_.canWrite() && refusal().isEmpty();
}

QString ResetModel::summary() const
{
    // Tests whether a distance exists, not its value, so a distance of 0 still gets a summary.
    if (!target_ || !distance_)
        return QString();
    const Snapshot& snapshot = repository_.snapshot();
    const QString head = snapshot ? snapshot->head.value_or(QString()) : QString();
    return Domain::ResetText::summary(
        branchName(), *distance_, Domain::GitObjectId::shortId(head, 7), Domain::GitObjectId::shortId(target_->id, 7));
}

QString ResetModel::loss() const
{
    const Snapshot& snapshot = repository_.snapshot();
    if (!snapshot)
        return Domain::ResetText::hardLoss(0, {});
    // Untracked rows are left out of the count because a hard reset touches them only where the
    // target has something in their place; those go into the list below.
    const int changed = static_cast<int>(std::count_if(snapshot->files.begin(), snapshot->files.end(),
        [](const Domain::FileStatus& row) { return !row.isUntracked(); }));
    QList<Domain::GitPath> lost
        = Domain::OverwrittenUntracked::of(snapshot->files, untracked_.value_or(QList<Domain::GitPath> {}));
    // Adds the ignored files not listed yet. With lost holding a.txt and ignored holding a.txt and
    // b.log, the result is a.txt, b.log. The search covers paths appended by this loop, so a
    // repeated ignored path is added once too. A list that was not read adds nothing.
    for (const Domain::GitPath& path : ignored_.value_or(QList<Domain::GitPath> {})) {
        if (std::none_of(lost.begin(), lost.end(), [&path](const Domain::GitPath& each) { return each.isSame(path); }))
            lost.append(path);
    }
    return Domain::ResetText::hardLoss(changed, lost);
}

QString ResetModel::pushed() const
{
    if (!distance_)
        return QString();
    const std::optional<Domain::RepositorySyncState>& sync = repository_.remotes().overview().state;
    if (!sync)
        return QString();
    // For a distance of 4 of which 1 is counted as pushed, the warning is worded for 1; a count of
    // 0 gives an empty text.
    const int pushed = sync->pushedAmong(*distance_);
    return pushed > 0 ? Domain::ResetText::pushed(pushed, sync->upstreamName()) : QString();
}

ResetModel::WriteTask ResetModel::resetAsync(Domain::HistoryCommit commit, Domain::ResetMode mode)
{
    // The builder owns the id and the mode and does not use the model. The expected state is the
    // snapshot the writer hands in, not the one the question was asked at.
    return repository_.writer().runBuiltAsync([id = std::move(commit.id), mode](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::ResetRequest { .common = { .expected = current }, .commit = id, .mode = mode });
    });
}

} // namespace Orvo::Application

/*
 * Reads the commits that follow a chosen one, keeps them as a draft the user can edit, and passes
 * the draft's plan to the repository's writer. The coroutine openAsync gathers its results in
 * locals and stores range, draft, warning and commit together once the read has ended. Title,
 * subtitle and refusal are worked out on each call from that state and the repository's present
 * snapshot, and canRewrite rests on the refusal. A rewrite needs an earlier openAsync that
 * produced a range.
 */
#include "Application/Rebase/RewriteModel.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/History/CommitRefusals.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Presentation/Text/RewriteText.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

namespace {

QCoro::Task<std::optional<Domain::GitWriteResult>> noRewriteWrite()
{
    co_return std::nullopt;
}

} // namespace

RewriteModel::RewriteModel(Repository& repository, std::shared_ptr<IBranchWorkspace> workspace, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , draft_(Domain::RewriteDraft::of({}))
{
}

QString RewriteModel::title() const
{
    const Snapshot& snapshot = repository_.snapshot();
    if (!snapshot || !snapshot->branch)
        return QString();
    return QStringLiteral("Edit commits on ") + *snapshot->branch;
}

QString RewriteModel::subtitle() const
{
    // An engaged range may still hold no steps, and first() below needs at least one.
    if (!range_ || range_->steps.isEmpty())
        return QString();
    return Domain::RewriteText::subtitle(static_cast<int>(range_->steps.size()), range_->steps.first().id);
}

QString RewriteModel::refusal() const
{
    // The first reason found wins: a failed read, then the commit checked against the present
    // snapshot, then the draft itself. Before the first open only the draft is asked.
    if (readFailed_)
        return Domain::Failures::commitsToEditNotRead();
    if (commit_)
        if (QString held = Domain::CommitRefusals::rewrite(*commit_, repository_.snapshot(), range_); !held.isEmpty())
            return held;
    return draft_.refusal();
}

bool RewriteModel::canRewrite() const
{
    return repository_.canWrite() && refusal().isEmpty();
}

QCoro::Task<> RewriteModel::openAsync(Domain::HistoryCommit commit)
{
    const QPointer<RewriteModel> self(this);
    readFailed_ = false;
    std::optional<Domain::RewriteRange> range;
    bool failed = false;
    // Copied, not referenced, so the snapshot given to the read stays alive if the repository
    // applies a newer one meanwhile.
    const Snapshot snapshot = repository_.snapshot();
    if (workspace_ && snapshot) {
        try {
            QCoro::Task<std::optional<Domain::RewriteRange>> reading
                = workspace_->readRewriteAsync(snapshot, commit.id, Domain::CancellationToken());
            range = co_await std::move(reading);
        } catch (...) {
            // The refusal says the commits could not be read; the dialog offers nothing to write.
            failed = true;
            range.reset();
        }
        // The model may be destroyed while the read is suspended. Until this check, only locals
        // may be written, in the handler above too.
        if (!self)
            co_return;
    }
    readFailed_ = failed;
    pushed_.clear();
    if (range)
        if (const std::optional<Domain::RepositorySyncState>& sync = repository_.remotes().overview().state)
            if (const int pushed = sync->pushedAmong(static_cast<int>(range->steps.size())); pushed > 0)
                pushed_ = Domain::RewriteText::pushed(pushed, sync->upstreamName());
    // Must come before the move of range below, which leaves the optional engaged but its contents
    // moved out.
    draft_ = Domain::RewriteDraft::of(range ? range->steps : QList<Domain::RewriteStep> {});
    commit_ = std::move(commit);
    range_ = std::move(range);
}

RewriteModel::WriteTask RewriteModel::rewriteAsync()
{
    if (!range_)
        return noRewriteWrite();
    std::optional<QString> base = range_->base.isEmpty() ? std::nullopt : std::optional<QString>(range_->base);
    // The plan is taken now, so a later setDraft does not alter a write already asked for. The
    // builder owns its values and does not use the model.
    return repository_.writer().runBuiltAsync([base = std::move(base), steps = draft_.plan()](const Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::RewriteRequest { .common = { .expected = current }, .base = base, .steps = steps });
    });
}

} // namespace Orvo::Application

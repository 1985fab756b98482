/*
 * Switches amend mode on and off and ties it to the HEAD it began on. beginAsync turns the mode on
 * before it awaits the last commit, so the state can change during the read and is checked again
 * afterwards. Applied snapshots and the writer's last write can both lead to end(), which resets
 * the mode and the author but leaves amendedHead_ and messageBeforeAmend_ readable. amendAsync
 * only hands the write over; it does not end the mode itself.
 */
#include "Application/Commit/AmendModel.h"

#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Presentation/Text/CommitText.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <QPointer>

#include <utility>

namespace Orvo::Application {

AmendModel::AmendModel(Repository& repository, std::shared_ptr<IHistoryWorkspace> workspace,
    std::shared_ptr<StatusBarState> statusBar, QObject* parent)
    : QObject(parent)
    , repository_(repository)
    , workspace_(std::move(workspace))
    , statusBar_(std::move(statusBar))
{
    connect(&repository, &Repository::snapshotApplied, this, [this](const Snapshot& snapshot, const Snapshot&) {
        follow(snapshot);
        emit canOfferChanged();
    });
    connect(&repository, &Repository::canWriteChanged, this, &AmendModel::canOfferChanged);
    connect(&repository.writer(), &RepositoryWriter::lastWriteChanged, this, &AmendModel::followWritten);
    connect(&repository.remotes(), &RemotesModel::overviewChanged, this, &AmendModel::warningChanged);
}

AmendModel::~AmendModel() = default;

bool AmendModel::canOffer() const
{
    return repository_.canWrite() && !repository_.snapshot()->isUnborn();
}

QString AmendModel::warning() const
{
    const std::optional<Domain::RepositorySyncState>& state = repository_.remotes().overview().state;
    if (!state || !state->upstreamHasHead())
        return {};
    return Domain::CommitText::amendPushed(state->upstreamName());
}

QCoro::Task<std::optional<QString>> AmendModel::beginAsync(QString currentMessage)
{
    const Snapshot& snapshot = repository_.snapshot();
    const std::optional<QString> head = snapshot ? snapshot->head : std::nullopt;
    // Two begins on the same HEAD differ only by this number: if the first read holds 1 and a
    // second begin makes begins_ 2, the first read returns none and leaves the second's state
    // alone.
    const quint64 begin = ++begins_;
    // Head and message are stored before setIsAmending emits, so a directly connected handler
    // already sees the values of this begin.
    amendedHead_ = head;
    messageBeforeAmend_ = std::move(currentMessage);
    setIsAmending(true);

    const QPointer<AmendModel> self(this);
    QCoro::Task<std::optional<Domain::CommitDetails>> reading = readLastCommitAsync();
    std::optional<Domain::CommitDetails> details = co_await std::move(reading);
    // self is tested first because the other operands read members, and the model may have been
    // destroyed while the read was suspended.
    if (!self || !isAmending_ || begins_ != begin || amendedHead_ != head)
        co_return std::nullopt;
    if (!details) {
        end();
        if (statusBar_)
            statusBar_->setNotice(notReadNotice);
        co_return std::nullopt;
    }
    setAuthor(Domain::GitIdentity { .name = details->commit.author, .email = details->commit.email });
    co_return details->message;
}

QCoro::Task<std::optional<Domain::CommitDetails>> AmendModel::readLastCommitAsync()
{
    // Held by value, so this snapshot outlives the co_await even when the repository moves on to a
    // newer one.
    const Snapshot snapshot = repository_.snapshot();
    if (!workspace_ || !snapshot || !snapshot->head)
        co_return std::nullopt;
    try {
        QCoro::Task<std::optional<Domain::CommitDetails>> reading
            = workspace_->readCommitAsync(snapshot, *snapshot->head, Domain::CancellationToken::none());
        co_return co_await std::move(reading);
    } catch (...) {
        // A read that failed or ran out of time leaves nothing to amend from; the caller says so.
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Domain::GitWriteResult>> AmendModel::amendAsync(QString message)
{
    return repository_.writer().runBuiltAsync([message = std::move(message)](const Snapshot& current) {
        return Domain::GitWriteRequest(Domain::CommitRequest {
            .common = { .expected = current }, .message = message, .finishesMerge = false, .amend = true });
    });
}

void AmendModel::end()
{
    // Both setters emit only on a change, so a second end(), say from a new snapshot after the
    // write already ended the mode, stays silent. A direct handler of isAmendingChanged still sees
    // the old author.
    setIsAmending(false);
    setAuthor(std::nullopt);
}

void AmendModel::setAuthor(std::optional<Domain::GitIdentity> author)
{
    if (author_ == author)
        return;
    author_ = std::move(author);
    emit authorChanged();
}

void AmendModel::setIsAmending(bool value)
{
    if (isAmending_ == value)
        return;
    isAmending_ = value;
    emit isAmendingChanged();
}

void AmendModel::follow(const Snapshot& snapshot)
{
    // A snapshot of another HEAD, or none at all (no HEAD), ends amend mode.
    const bool sameHead = snapshot ? snapshot->head == amendedHead_ : !amendedHead_;
    // With a null snapshot and no amendedHead_ the heads count as the same and the mode stays on.
    if (isAmending_ && !sameHead)
        end();
}

void AmendModel::followWritten()
{
    const std::optional<WriteOutcome>& last = repository_.writer().lastWrite();
    if (last && last->endsAmend())
        end();
}

} // namespace Orvo::Application

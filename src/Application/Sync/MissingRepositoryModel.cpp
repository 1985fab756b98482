/*
 * Turns the writer's last write into an offer to create the missing repository. A changed last
 * write drops the old offer; if it failed for a missing repository, the accounts are listed and
 * matched against the snapshot, which may set a new one. The write count ties each listing to its
 * write, so a late listing cannot bring back an offer that a newer write dropped. Snapshots only
 * withdraw offers, and createAsync() turns the standing one into a publish.
 */
#include "Application/Sync/MissingRepositoryModel.h"

#include "Application/Accounts/AccountsModel.h"
#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/WriteRequests.h"

#include <utility>

namespace Orvo::Application {

MissingRepositoryModel::MissingRepositoryModel(RemotesModel& remotes, AccountsModel& accounts, QObject* parent)
    : QObject(parent)
    , repository_(remotes.repository())
    , accounts_(&accounts)
    , pending_(AsyncCompletion::create())
{
    // Nothing is being computed yet, so a wait on pendingOfferAsync() before the first failed
    // write ends at once.
    pending_->complete();
    Repository& repository = repository_;
    connect(&repository.writer(), &RepositoryWriter::lastWriteChanged, this, &MissingRepositoryModel::followLastWrite);
    connect(&repository, &Repository::snapshotApplied, this, &MissingRepositoryModel::followSnapshot);
    // canCreate() depends on the offer and on the repository, so both signals run this check; the
    // cached value limits canCreateChanged to real changes.
    const auto followWritability = [this] {
        const bool can = canCreate();
        if (can == canCreate_)
            return;
        canCreate_ = can;
        emit canCreateChanged();
    };
    connect(&repository, &Repository::canWriteChanged, this, followWritability);
    connect(this, &MissingRepositoryModel::offerChanged, this, followWritability);
}

bool MissingRepositoryModel::canCreate() const
{
    return offer_.has_value() && repository_.canWrite();
}

void MissingRepositoryModel::followLastWrite()
{
    // Counted for successful writes too. A computation started at count 3 that ends after the next
    // write finds 4 and drops its result.
    ++writes_;
    setOffer(std::nullopt);
    const std::optional<WriteOutcome>& last = repository_.writer().lastWrite();
    if (!last || !last->result || !last->result->missingRepository)
        return;
    std::optional<Domain::PublishOperation> retry = Domain::MissingRepository::retry(last->request);
    if (!retry)
        return;
    // An overtaken computation still completes the older object, which it received as its
    // argument.
    pending_ = AsyncCompletion::create();
    // Runs on by itself; the completion tells when it has ended.
    computeOfferAsync(writes_, std::move(*retry), pending_);
}

QCoro::Task<> MissingRepositoryModel::computeOfferAsync(
    std::uint64_t write, Domain::PublishOperation retry, std::shared_ptr<AsyncCompletion> done)
{
    const QPointer<MissingRepositoryModel> self(this);
    std::optional<QList<Domain::AccountInfo>> accounts;
    try {
        if (accounts_) {
            QCoro::Task<std::optional<QList<Domain::AccountInfo>>> listing = accounts_->tryListAsync({});
            accounts = co_await std::move(listing);
        }
    } catch (...) {
        // Without accounts there is no offer.
    }
    if (self && self->writes_ == write) {
        const Repository::Snapshot& snapshot = self->repository_.snapshot();
        if (snapshot)
            self->setOffer(Domain::MissingRepository::forOperation(
                retry, *snapshot, accounts.value_or(QList<Domain::AccountInfo> {})));
    }
    // Reached also after a failed listing, an overtaken write or the model's end, so waiters are
    // released; it uses only the coroutine's own parameter.
    done->complete();
}

void MissingRepositoryModel::followSnapshot()
{
    const Repository::Snapshot& snapshot = repository_.snapshot();
    if (offer_ && (!snapshot || !offer_->isNamedBy(*snapshot)))
        setOffer(std::nullopt);
}

QCoro::Task<> MissingRepositoryModel::pendingOfferAsync()
{
    // The local copy keeps this completion while a newer computation replaces pending_.
    const std::shared_ptr<AsyncCompletion> pending = pending_;
    QCoro::Task<> waiting = pending->waitAsync();
    co_await std::move(waiting);
}

QCoro::Task<std::optional<Domain::GitWriteResult>> MissingRepositoryModel::createAsync()
{
    if (!offer_ || !repository_.snapshot())
        co_return std::nullopt;
    // Copied out of the offer, because the write started below becomes the last write and
    // followLastWrite() then clears offer_.
    const Domain::PublishOperation publish = offer_->publish;
    RepositoryWriter::RequestBuilder build = [publish](const Repository::Snapshot& current) {
        return Domain::GitWriteRequest(
            Domain::PublishRequest { .common = { .expected = current }, .publish = publish });
    };
    QCoro::Task<std::optional<Domain::GitWriteResult>> writing = repository_.writer().runBuiltAsync(std::move(build));
    co_return co_await std::move(writing);
}

void MissingRepositoryModel::setOffer(std::optional<Domain::MissingRepository> offer)
{
    if (offer_ == offer)
        return;
    offer_ = std::move(offer);
    emit offerChanged();
}

} // namespace Orvo::Application

#pragma once

#include "Application/Coordination/AsyncCompletion.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/MissingRepository.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orvo::Application {

class AccountsModel;
class Repository;
class RemotesModel;

// Notices when a push or a publish failed because the hosted repository does not exist and, when the remote's
// push address is a repository directly under one of the signed-in accounts, offers to create it there and push.
// The offer goes with the next write, with a snapshot whose remotes no longer point there, or with the repository.
// UI thread; one per open repository.
class MissingRepositoryModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasOffer READ hasOffer NOTIFY offerChanged FINAL)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY canCreateChanged FINAL)

public:
    // Over the repository of the remotes model; the remotes model and the accounts model outlive the model.
    MissingRepositoryModel(RemotesModel& remotes, AccountsModel& accounts, QObject* parent = nullptr);

    const std::optional<Domain::MissingRepository>& offer() const noexcept { return offer_; }
    bool hasOffer() const noexcept { return offer_.has_value(); }
    // An offer exists and the repository can be written.
    bool canCreate() const;

    // Creates the repository and pushes, as an ordinary publish write; none without an offer or a snapshot, or
    // when the writer did not start it.
    QCoro::Task<std::optional<Domain::GitWriteResult>> createAsync();
    // Ends when the latest offer computation has ended.
    QCoro::Task<> pendingOfferAsync();

signals:
    void offerChanged();
    void canCreateChanged();

private:
    void followLastWrite();
    void followSnapshot();
    QCoro::Task<> computeOfferAsync(
        std::uint64_t write, Domain::PublishOperation retry, std::shared_ptr<AsyncCompletion> done);
    void setOffer(std::optional<Domain::MissingRepository> offer);

    Repository& repository_;
    QPointer<AccountsModel> accounts_;
    // Counts the writer's last writes, so a computation knows whether its write is still the last one.
    std::uint64_t writes_ = 0;
    // The latest offer computation; completed while none runs.
    std::shared_ptr<AsyncCompletion> pending_;
    std::optional<Domain::MissingRepository> offer_;
    bool canCreate_ = false;
};

} // namespace Orvo::Application

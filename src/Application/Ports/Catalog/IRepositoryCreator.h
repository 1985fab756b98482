#pragma once

#include "Domain/Catalog/CloneRequest.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QString>

namespace Orvo::Application {

// Makes new working copies: empty ones and clones.
class IRepositoryCreator {
public:
    virtual ~IRepositoryCreator() = default;

    // Creates the folder when needed and an empty repository in it. Fails when the folder cannot be made or git
    // cannot create the repository, and with the caller's cancellation.
    virtual QCoro::Task<> initializeAsync(QString folder, Domain::CancellationToken token) = 0;
    // Clones into a new or empty folder; progress lines reach the request's receiver on a worker thread. A failed
    // or cancelled clone is a result whose message says why, and its folder is taken back; a token cancelled
    // before the clone starts fails the task without touching anything.
    virtual QCoro::Task<Domain::CloneResult> cloneAsync(Domain::CloneRequest request, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application

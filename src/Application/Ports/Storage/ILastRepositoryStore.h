#pragma once

#include "Domain/Settings/LastRepositorySettings.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>

namespace Orvo::Application {

// Remembers the repository open when Orvo closed. Failures and the caller's cancellation fail the task.
class ILastRepositoryStore {
public:
    virtual ~ILastRepositoryStore() = default;

    // The remembered folder, or none when nothing is remembered.
    virtual QCoro::Task<Domain::LastRepositorySettings> loadAsync(Domain::CancellationToken token) = 0;
    // A record without a folder forgets it.
    virtual QCoro::Task<> saveAsync(Domain::LastRepositorySettings settings, Domain::CancellationToken token) = 0;
};

} // namespace Orvo::Application

#pragma once

#include "Domain/Stash/StashEntry.h"
#include "Domain/Threading/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace Orvo::Application {

// Lists the stashes of a repository.
class IStashReader {
public:
    virtual ~IStashReader() = default;

    // The stashes of the repository at root, newest first (index 0 is stash@{0}). Fails with
    // GitCommandException, a format error, a time-out after 30 seconds, or the caller's cancellation.
    virtual QCoro::Task<QList<Domain::StashEntry>> readStashesAsync(QString root, Domain::CancellationToken token) = 0;
};

} // namespace Orvo::Application

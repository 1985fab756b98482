#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>

namespace Orvo::Application {

// Every write that reaches a remote or brings content from one: fetch, pull, push, publish, remote branch and tag
// edits, LFS download and submodule update, and the account choice of a remote.
class IGitSyncWriter {
public:
    virtual ~IGitSyncWriter() = default;

    // Runs the request and says how it ended. Cancellation arrives as a Cancelled result; only a fault of the
    // program itself fails the task.
    virtual QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application

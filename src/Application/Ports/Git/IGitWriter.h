#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>

namespace Orvo::Application {

// Every repository write the application makes.
class IGitWriter {
public:
    virtual ~IGitWriter() = default;

    // Runs the request and says how it ended. The expected failures of a write arrive as results (Rejected,
    // Cancelled, Uncertain); only a fault of the program itself fails the task.
    virtual QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token)
        = 0;
};

} // namespace Orvo::Application

#pragma once

#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Application {

class Operation;
class RepositoryWriter;

// A publish the user confirmed in the publish dialog, run once through the repository's writer as the remotes
// model's publishing operation, so it shows as busy and can be cancelled. Its answer tells the dialog whether to
// stay open with a message (a result) or close (none: the status bar already shows the writer's outcome).
class ConfirmedPublish {
public:
    using Progress = std::function<void(QString)>;

    // The publishing operation and the writer belong to the open repository and may go before the run ends.
    ConfirmedPublish(Operation& publishing, RepositoryWriter& writer, Domain::PublishRequest request);

    const Domain::PublishRequest& request() const noexcept { return request_; }

    // None when the publish took effect: it succeeded, or the snapshot after it shows the remote configured although
    // a later step failed. A publish that could not start (the writer refused it, or another publish runs) gives a
    // Rejected result saying so.
    QCoro::Task<std::optional<Domain::GitWriteResult>> runAsync(Progress progress);

private:
    QPointer<Operation> publishing_;
    QPointer<RepositoryWriter> writer_;
    Domain::PublishRequest request_;
};

} // namespace Orvo::Application

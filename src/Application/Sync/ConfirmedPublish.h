#pragma once

#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace Orvo::Application {

class RemotesModel;

// A publish the user confirmed in the publish dialog: its request, run once through the repository's writer as the
// remotes model's publishing operation. Lives for one run.
class ConfirmedPublish final {
public:
    ConfirmedPublish(RemotesModel& remotes, Domain::PublishRequest request);

    const Domain::PublishRequest& request() const noexcept { return request_; }

    // None when the publish took effect (the dialog closes; the status bar shows the outcome), else what the dialog
    // shows: "Publishing could not start. Refresh and try again." when the writer did not start it (or a publish is
    // already under way), otherwise the writer's result. The progress callback receives the progress lines.
    QCoro::Task<std::optional<Domain::GitWriteResult>> runAsync(std::function<void(QString)> progress = {});

private:
    QPointer<RemotesModel> remotes_;
    Domain::PublishRequest request_;
};

} // namespace Orvo::Application

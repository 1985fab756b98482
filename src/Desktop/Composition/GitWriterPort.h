#pragma once

#include "Application/Ports/Git/IGitWriter.h"

#include <memory>

namespace Orvo::Infrastructure {
class GitWriteRouter;
} // namespace Orvo::Infrastructure

namespace Orvo::Desktop {

// Offers the blocking write router to the application: each write runs on the thread pool and resumes the caller
// on its own thread with the result.
class GitWriterPort final : public Application::IGitWriter {
public:
    explicit GitWriterPort(std::shared_ptr<const Infrastructure::GitWriteRouter> router);

    QCoro::Task<Domain::GitWriteResult> executeAsync(
        Domain::GitWriteRequest request, Domain::CancellationToken token) override;

private:
    std::shared_ptr<const Infrastructure::GitWriteRouter> router_;
};

} // namespace Orvo::Desktop

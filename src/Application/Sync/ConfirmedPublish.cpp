/*
 * Runs a confirmed publish in two layers: the remotes model's publishing operation runs a
 * coroutine, and that coroutine runs the repository's writer. The operation itself returns
 * nothing, so a shared slot carries the writer's result back to runAsync().
 */
#include "Application/Sync/ConfirmedPublish.h"

#include "Application/Live/Repository.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Presentation/Text/Failures.h"

#include <memory>
#include <utility>

namespace Orvo::Application {

namespace {

QCoro::Task<> writePublish(QPointer<Repository> repository, Domain::PublishRequest request,
    std::function<void(QString)> progress, std::shared_ptr<std::optional<Domain::GitWriteResult>> into,
    Domain::CancellationToken token)
{
    if (!repository)
        co_return;
    // Cancelling the publishing operation (on the UI thread) cancels the write it runs.
    const Domain::CancellationRegistration stopping = token.onCancelled([repository] {
        // The repository may have gone while the write ran, so the guarded pointer is asked again
        // here.
        if (repository)
            repository->writer().cancel();
    });
    QCoro::Task<std::optional<Domain::GitWriteResult>> writing
        = repository->writer().runAsync(Domain::GitWriteRequest(std::move(request)), std::move(progress));
    *into = co_await std::move(writing);
}

} // namespace

ConfirmedPublish::ConfirmedPublish(RemotesModel& remotes, Domain::PublishRequest request)
    : remotes_(&remotes)
    , request_(std::move(request))
{
}

QCoro::Task<std::optional<Domain::GitWriteResult>> ConfirmedPublish::runAsync(std::function<void(QString)> progress)
{
    const Domain::GitWriteResult notStarted = Domain::GitWriteResult::rejected(Domain::Failures::publishNotStarted());
    if (!remotes_)
        co_return notStarted;
    auto result = std::make_shared<std::optional<Domain::GitWriteResult>>();
    // The work captures its own copies and a guarded pointer to the repository, so it needs
    // nothing of this object while it runs.
    Operation::Work work = [repository = QPointer<Repository>(&remotes_->repository()), request = request_,
                               progress = std::move(progress), result](Domain::CancellationToken token) {
        return writePublish(repository, request, progress, result, std::move(token));
    };
    QCoro::Task<> running = remotes_->publishing().runAsync(std::move(work));
    co_await std::move(running);
    // The slot is still empty when the operation did not run the work, when the repository had
    // gone, or when the writer returned none.
    if (!*result)
        co_return notStarted;
    if (request_.publish.isDone(**result))
        co_return std::nullopt;
    co_return std::move(**result);
}

} // namespace Orvo::Application

/*
 * Runs one publish through two layers: the publishing operation admits the run and supplies the
 * cancellation token, and inside it writePublish hands the request to the writer. The answer comes
 * back as nested optionals, which runAsync flattens into a rejected result, the writer's own
 * result, or none. Operation and writer are held weakly, and either being gone counts as a publish
 * that did not start.
 */
#include "Application/Publish/ConfirmedPublish.h"

#include "Application/Coordination/Operation.h"
#include "Application/Live/RepositoryWriter.h"
#include "Domain/Presentation/Text/Failures.h"
#include "Domain/Writes/GitWriteRequest.h"

#include <utility>

namespace Orvo::Application {

namespace {

using PublishResult = std::optional<Domain::GitWriteResult>;

QCoro::Task<PublishResult> writePublish(QPointer<RepositoryWriter> writer, Domain::PublishRequest request,
    ConfirmedPublish::Progress progress, Domain::CancellationToken token)
{
    // The writer may have gone between the construction and this call; none then travels back as a
    // refusal.
    if (!writer)
        co_return std::nullopt;
    // Cancelling the publishing operation (on the UI thread) cancels the write.
    const Domain::CancellationRegistration stopping = token.onCancelled([writer] {
        // Tested again because the callback can run long after the check above. The registration
        // stays in the coroutine frame until the write has ended.
        if (writer)
            writer->cancel();
    });
    QCoro::Task<PublishResult> writing
        = writer->runAsync(Domain::GitWriteRequest(std::move(request)), std::move(progress));
    co_return co_await std::move(writing);
}

} // namespace

ConfirmedPublish::ConfirmedPublish(Operation& publishing, RepositoryWriter& writer, Domain::PublishRequest request)
    : publishing_(&publishing)
    , writer_(&writer)
    , request_(std::move(request))
{
}

QCoro::Task<std::optional<Domain::GitWriteResult>> ConfirmedPublish::runAsync(Progress progress)
{
    std::optional<PublishResult> ran;
    if (publishing_) {
        // The work captures copies and not this, but request_ is read again after the await below,
        // so this object has to outlive the run.
        std::function<QCoro::Task<PublishResult>(Domain::CancellationToken)> work
            = [writer = writer_, request = request_, progress = std::move(progress)](Domain::CancellationToken token) {
                  return writePublish(writer, request, progress, std::move(token));
              };
        QCoro::Task<std::optional<PublishResult>> running = publishing_->runValueAsync<PublishResult>(std::move(work));
        ran = co_await std::move(running);
    }
    // Dropped because another publish runs, or refused by the writer: nothing was written.
    if (!ran || !*ran)
        co_return Domain::GitWriteResult::rejected(Domain::Failures::publishNotStarted());
    // Both levels hold a value here: the test above returned for an empty outer or inner one.
    const Domain::GitWriteResult& result = **ran;
    if (request_.publish.isDone(result))
        co_return std::nullopt;
    co_return result;
}

} // namespace Orvo::Application

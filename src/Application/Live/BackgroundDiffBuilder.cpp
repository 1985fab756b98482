#include "Application/Live/BackgroundDiffBuilder.h"

#include "Application/Threading/ThreadPoolTask.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"

#include <exception>
#include <optional>
#include <utility>

namespace Orvo::Application {

namespace {

// Made in a plain function: the closure must not be built inside a co_await expression.
QCoro::Task<Domain::DiffPresentation> buildOnPool(Domain::FileDiff diff, QString path, Domain::CancellationToken token)
{
    return onThreadPool<Domain::DiffPresentation>(
        [diff = std::move(diff), path = std::move(path), token = std::move(token)] {
            token.throwIfCancellationRequested();
            return Domain::DiffPresentationBuilder::build(diff, path, token);
        });
}

} // namespace

BackgroundDiffBuilder::BackgroundDiffBuilder()
    : gate_(1)
{
}

QCoro::Task<Domain::DiffPresentation> BackgroundDiffBuilder::buildAsync(
    Domain::FileDiff diff, QString path, Domain::CancellationToken token)
{
    QCoro::Task<> entered = gate_.waitAsync(token);
    co_await std::move(entered);
    // The turn goes to the next build however this one ends.
    std::optional<Domain::DiffPresentation> built;
    std::exception_ptr failure;
    try {
        QCoro::Task<Domain::DiffPresentation> building = buildOnPool(std::move(diff), std::move(path), token);
        built = co_await std::move(building);
        // A build that ended just as it was cancelled still counts as cancelled: its caller no longer wants it.
        token.throwIfCancellationRequested();
    } catch (...) {
        failure = std::current_exception();
    }
    gate_.release();
    if (failure)
        std::rethrow_exception(failure);
    co_return std::move(*built);
}

} // namespace Orvo::Application

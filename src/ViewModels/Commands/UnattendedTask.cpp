/*
 * Awaits a task on behalf of nobody and reports its failure, staying silent just for a
 * cancellation that the given token asked for.
 */
#include "ViewModels/Commands/UnattendedTask.h"

#include "Domain/Errors/OrvoException.h"
#include "ViewModels/Commands/UnhandledFailures.h"

#include <exception>
#include <utility>

namespace Orvo::ViewModels {

QCoro::Task<> runUnattended(QCoro::Task<> task, Domain::CancellationToken token)
{
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (const Domain::OperationCanceledException&) {
        // A cancellation while this token is not cancelled came from elsewhere and counts as a
        // failure.
        if (!token.isCancellationRequested())
            failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        UnhandledFailures::report(std::move(failure));
}

} // namespace Orvo::ViewModels

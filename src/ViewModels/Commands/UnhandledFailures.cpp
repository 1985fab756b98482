/*
 * Keeps one process-wide handler behind a mutex: report copies it out and calls it, while a
 * missing or throwing handler ends in terminate.
 */
#include "ViewModels/Commands/UnhandledFailures.h"

#include <mutex>
#include <utility>

namespace Orvo::ViewModels {

namespace {

std::mutex& handlerLock()
{
    static std::mutex lock;
    return lock;
}

UnhandledFailures::Handler& installedHandler()
{
    static UnhandledFailures::Handler handler;
    return handler;
}

} // namespace

void UnhandledFailures::report(std::exception_ptr failure) noexcept
{
    // The copy is called after the lock is released, since a handler that itself calls replace or
    // report would otherwise lock this non-recursive mutex twice.
    Handler handler;
    {
        const std::lock_guard<std::mutex> guard(handlerLock());
        handler = installedHandler();
    }
    if (!handler)
        terminate(std::move(failure));
    try {
        handler(failure);
    } catch (...) {
        terminate(std::current_exception());
    }
}

UnhandledFailures::Handler UnhandledFailures::replace(Handler handler)
{
    const std::lock_guard<std::mutex> guard(handlerLock());
    return std::exchange(installedHandler(), std::move(handler));
}

void UnhandledFailures::terminate(std::exception_ptr failure) noexcept
{
    // Rethrowing a null exception_ptr is undefined behaviour, so a null failure skips to the plain
    // std::terminate below.
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (...) {
            // Inside the handler the failure is the current exception, which the terminate handler reads.
            std::terminate();
        }
    }
    std::terminate();
}

} // namespace Orvo::ViewModels

#include "Application/Live/RepositoryServices.h"

#include "Application/Threading/ImmediateViewDispatcher.h"

namespace Orvo::Application {

std::shared_ptr<IViewDispatcher> RepositoryServices::immediateDispatcher()
{
    static const std::shared_ptr<IViewDispatcher> dispatcher = std::make_shared<ImmediateViewDispatcher>();
    return dispatcher;
}

void RepositoryServices::reportDefect(std::exception_ptr failure) const noexcept
{
    if (!defects)
        return;
    try {
        defects(std::move(failure));
    } catch (...) {
        // The sink only records; a sink that fails has nothing left to tell.
    }
}

} // namespace Orvo::Application

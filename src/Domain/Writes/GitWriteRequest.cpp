/*
 * Visits the request kind held; whether it is a remote synchronisation depends on its type alone,
 * not its contents.
 */
#include "Domain/Writes/GitWriteRequest.h"

namespace Orvo::Domain {

bool GitWriteRequest::isRemoteSynchronization() const noexcept
{
    return std::visit(
        [](const auto& request) { return remoteSynchronization<std::decay_t<decltype(request)>>; }, kind_);
}

QString GitWriteRequest::toString() const
{
    return std::visit([](const auto& request) { return request.toString(); }, kind_);
}

} // namespace Orvo::Domain

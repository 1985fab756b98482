#include "Domain/Writes/GitWriteRequest.h"

namespace Orvo::Domain {

bool GitWriteRequest::isRemoteSynchronization() const noexcept
{
    return is<SyncRequest>() || is<PublishRequest>() || is<RemoteBranchDeleteRequest>() || is<RemoteTagRequest>()
        || is<LfsDownloadRequest>() || is<SubmoduleUpdateRequest>();
}

QString GitWriteRequest::toString() const
{
    return std::visit([](const auto& request) { return request.toString(); }, kind_);
}

} // namespace Orvo::Domain

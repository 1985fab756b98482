#include "Domain/Writes/GitWriteRequest.h"

namespace Orvo::Domain {

GitWriteRequest GitWriteRequest::withProgress(std::shared_ptr<IWriteProgress> progress) const
{
    GitWriteRequest copy = *this;
    std::visit([&progress](auto& request) { request.progress = std::move(progress); }, copy.kind_);
    return copy;
}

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

#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Infrastructure/Git/State/WriteStateReader.h"

namespace Orvo::Infrastructure {

// The write state for one request, read just before it runs (the state the second gate, WriteNeeds::refusal,
// judges): the request's snapshot with HEAD, branch, operation, merge, rebase and index fingerprint read again.
// A discard also gets a fresh full status (it decides what may be discarded); a commit also gets the author and
// committer git would use now. Stateless after construction.
class RequestWriteStateReader {
public:
    explicit RequestWriteStateReader(WriteStateReader reader);

    // A request whose snapshot has no git directory gets that snapshot back. Nothing is caught: failing reads and
    // cancellation propagate.
    Domain::RepositorySnapshot read(
        const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

private:
    WriteStateReader reader_;
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Infrastructure/Git/State/WriteStateReader.h"

#include <memory>
#include <optional>

namespace Orvo::Infrastructure {

class KnownGitFacts;

// The write state for one request, read just before it runs (the state the second gate, WriteNeeds::refusal,
// judges): the request's snapshot with HEAD, branch, operation, merge, rebase and index fingerprint read again.
// A discard also gets a fresh full status (it decides what may be discarded); a commit also gets the author and
// committer git would use now (CommitIdentities). The index is hashed only when its file is not the one whose
// fingerprint the process's reads already know (KnownGitFacts, by the file's stamp). Stateless after construction.
class RequestWriteStateReader {
public:
    // facts: what the reads learnt; by default the process's.
    explicit RequestWriteStateReader(WriteStateReader reader, std::shared_ptr<KnownGitFacts> facts = nullptr);

    // A request whose snapshot has no git directory gets that snapshot back. Nothing is caught: failing reads and
    // cancellation propagate.
    Domain::RepositorySnapshot read(
        const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

    // read() with the index fingerprint it holds, as taken with its file's stamp (nothing without a git
    // directory): the later checks of the write reuse it while the index file stays the same.
    struct WriteState {
        Domain::RepositorySnapshot state;
        std::optional<IndexFingerprint::Taken> index;
    };
    WriteState readWithIndex(const Domain::GitWriteRequest& request, const Domain::CancellationToken& token) const;

private:
    WriteStateReader reader_;
    std::shared_ptr<KnownGitFacts> facts_;
};

} // namespace Orvo::Infrastructure

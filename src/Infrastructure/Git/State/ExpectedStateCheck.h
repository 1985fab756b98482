#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/State/WriteStateReader.h"

namespace Orvo::Infrastructure {

// Answers whether a repository is still in the state a write was planned on: the same HEAD,
// branch and operation, the same merge and rebase state, and a known index fingerprint that has
// not changed. Status rows are not compared. Stateless after construction.
class ExpectedStateCheck {
public:
    explicit ExpectedStateCheck(WriteStateReader reader);

    // Reads the write state with the expected snapshot's own rows and compares it for a write.
    // An expected snapshot with an empty index fingerprint never matches. Failing reads and
    // cancellation propagate.
    // index: the fingerprint the expected snapshot's read took, which is then not hashed again
    // while the index file stays the same.
    bool stillExpected(const Domain::RepositorySnapshot& expected, const Domain::CancellationToken& token,
        const std::optional<IndexFingerprint::Taken>& index = std::nullopt) const;

    const WriteStateReader& reader() const noexcept { return reader_; }

private:
    WriteStateReader reader_;
};

} // namespace Orvo::Infrastructure

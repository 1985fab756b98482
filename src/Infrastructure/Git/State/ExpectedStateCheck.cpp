/*
 * Reads the repository's present write state through the reader, which gets the expected
 * snapshot's rows and any fingerprint already taken, and lets the domain comparison give the
 * verdict without keeping either snapshot.
 */
#include "Infrastructure/Git/State/ExpectedStateCheck.h"

#include "Domain/Status/SnapshotComparison.h"

namespace Orvo::Infrastructure {

ExpectedStateCheck::ExpectedStateCheck(WriteStateReader reader)
    : reader_(std::move(reader))
{
}

bool ExpectedStateCheck::stillExpected(const Domain::RepositorySnapshot& expected,
    const Domain::CancellationToken& token, const std::optional<IndexFingerprint::Taken>& index) const
{
    const Domain::RepositorySnapshot current = reader_.readState(expected, expected.files, token, index);
    return Domain::SnapshotComparison::matchesForWrite(expected, current);
}

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/State/ExpectedStateCheck.h"
#include "Infrastructure/Git/WriteGate/IndexTransaction.h"

#include <QString>

namespace Orvo::Infrastructure {

// Publishes a private index only when git changed it and nothing else moved. Stateless after construction.
class IndexPublisher {
public:
    explicit IndexPublisher(ExpectedStateCheck check);

    // Rejected with the not-verified sentence when the private index is byte for byte the live one (before the
    // repository is read again); Rejected with the changed-during-operation sentence when the repository no
    // longer matches the expected snapshot; otherwise the transaction publishes and the result is Succeeded with
    // the message. Empty details, no commit, no snapshot. A refusal leaves the live index as it was; the caller
    // keeps or drops the private index. Failing reads, a failing publish and cancellation propagate.
    Domain::GitWriteResult publish(const Domain::RepositorySnapshot& expected, IndexTransaction& transaction,
        const QString& message, const Domain::CancellationToken& token) const;

private:
    ExpectedStateCheck check_;
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Status/RepositorySnapshot.h"
#include "Domain/Threading/CancellationToken.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Domain/Writes/WriteRequests.h"

#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Sets aside the recovery indexes ("orvo-write-*.index") a stopped write left in the git directory, so that the
// repository can be written again. It holds git's "index.lock" (an index transaction that copies nothing) while it
// works, so no write of ours and no git changes the index meanwhile, and it acts only while the git directory holds
// exactly the recovery indexes the request names. Keeping renames each to the same name with "orvo-recovery-" in
// place of "orvo-write-" (with "-2" … "-100" before ".index" where that name is taken), never over an existing
// entry; discarding deletes each. Afterwards the git directory is listed again: the answer is Succeeded only when
// none of the named indexes is left. Stateless.
class RecoveryIndexWriter {
public:
    Domain::GitWriteResult write(const Domain::RecoveryIndexRequest& request, const Domain::RepositorySnapshot& state,
        const Domain::CancellationToken& token) const;

    // The name the recovery index is kept under: "orvo-recovery-" and the rest of its name, with the attempt's
    // number (from 2) before ".index".
    static QString keptName(const QString& name, int attempt = 1);
};

} // namespace Orvo::Infrastructure

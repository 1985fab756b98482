/*
 * Copies the branch facts out of a parsed status, or throws.
 */
#include "Infrastructure/Git/Status/StatusRecords.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

StatusRecords::BranchHeader StatusRecords::header() const
{
    // Testing branch instead would reject a detached HEAD, which has a header but no branch.
    if (!hasHeader)
        throw Domain::FormatException(QStringLiteral("Missing branch metadata."));
    return { .branch = branch, .head = head, .upstream = upstream };
}

} // namespace Orvo::Infrastructure

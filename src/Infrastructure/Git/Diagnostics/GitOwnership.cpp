/*
 * Recognises git's ownership refusal by its error text alone, whatever the exit code was.
 */
#include "Infrastructure/Git/Diagnostics/GitOwnership.h"

#include "Domain/Paths/GitPath.h"

namespace Orvo::Infrastructure::GitOwnership {

bool refused(const GitResult& result)
{
    return Domain::decodeLenient(result.standardError).contains(u"dubious ownership", Qt::CaseSensitive);
}

} // namespace Orvo::Infrastructure::GitOwnership

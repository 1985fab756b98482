/*
 * Recognises one kind of git failure by its error text alone; the exit code is not consulted.
 */
#include "Infrastructure/Git/Diagnostics/GitBareRepository.h"

#include "Domain/Paths/GitPath.h"

namespace Orvo::Infrastructure::GitBareRepository {

bool refused(const GitResult& result)
{
    return Domain::decodeLenient(result.standardError).contains(u"cannot use bare repository", Qt::CaseSensitive);
}

} // namespace Orvo::Infrastructure::GitBareRepository

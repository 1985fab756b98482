#include "Infrastructure/Git/Diagnostics/GitRepositoryFormat.h"

#include "Domain/Paths/GitPath.h"

namespace Orvo::Infrastructure::GitRepositoryFormat {

bool unknown(const GitResult& result)
{
    return Domain::decodeLenient(result.standardError).contains(u"unknown repository extension", Qt::CaseSensitive);
}

} // namespace Orvo::Infrastructure::GitRepositoryFormat

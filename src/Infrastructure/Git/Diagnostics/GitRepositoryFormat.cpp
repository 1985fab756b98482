/*
 * Sorts git failures about a repository's format or configuration by matching case-sensitive
 * English phrases, so git's messages must arrive untranslated for a match.
 */
#include "Infrastructure/Git/Diagnostics/GitRepositoryFormat.h"

#include "Domain/Paths/GitPath.h"

namespace Orvo::Infrastructure::GitRepositoryFormat {

bool unknown(const GitResult& result)
{
    return Domain::decodeLenient(result.standardError).contains(u"unknown repository extension", Qt::CaseSensitive);
}

bool unreadableConfiguration(const GitResult& result)
{
    const QString said = Domain::decodeLenient(result.standardError);
    return said.contains(u"bad config line", Qt::CaseSensitive)
        || said.contains(u"exceeded maximum include depth", Qt::CaseSensitive);
}

} // namespace Orvo::Infrastructure::GitRepositoryFormat

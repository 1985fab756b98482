#include "Infrastructure/Git/Diagnostics/GitOutputText.h"

#include "Domain/Paths/GitPath.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure::GitOutputText {

QString raw(const GitResult& result)
{
    return Domain::decodeLenient(result.standardError) + u'\n' + Domain::decodeLenient(result.standardOutput);
}

QString details(const GitResult& result)
{
    QString text = raw(result);
    if (result.hideInDetails) {
        try {
            text = result.hideInDetails(text);
        } catch (...) {
            // The lent secret might still be in the text: show nothing rather than that.
            return QString();
        }
    }
    return GitOutputRedaction::redact(text);
}

QString details(const std::optional<GitResult>& result)
{
    return result ? details(*result) : QString();
}

} // namespace Orvo::Infrastructure::GitOutputText

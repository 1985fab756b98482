/*
 * Hands the given text back as it is, character for character.
 */
#include "Infrastructure/Git/Diagnostics/GitOutputRedaction.h"

namespace Orvo::Infrastructure::GitOutputRedaction {

QString redact(const QString& text)
{
    return text;
}

} // namespace Orvo::Infrastructure::GitOutputRedaction

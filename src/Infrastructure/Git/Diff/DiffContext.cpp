/*
 * Builds the shared context argument on first use and keeps it for later calls.
 */
#include "Infrastructure/Git/Diff/DiffContext.h"

namespace Orvo::Infrastructure::DiffContext {

const QString& unified()
{
    static const QString argument = QStringLiteral("--unified=") + QString::number(contextLines);
    return argument;
}

} // namespace Orvo::Infrastructure::DiffContext

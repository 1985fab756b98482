#include "Desktop/Platform/BuildVersion.h"

// Written by the build at every build and included only here, so a new revision recompiles nothing else.
#include "OrvoBuildVersion.h"

namespace Orvo::Desktop {

const QString& BuildVersion::value()
{
    static const QString text = QStringLiteral(ORVO_BUILD_VERSION);
    return text;
}

} // namespace Orvo::Desktop

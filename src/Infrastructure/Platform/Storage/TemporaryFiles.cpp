#include "Infrastructure/Platform/Storage/TemporaryFiles.h"

#include <QFile>

#include <unistd.h>

namespace Orvo::Infrastructure::TemporaryFiles {

void remove(const std::optional<QString>& path) noexcept
{
    if (!path || path->isEmpty())
        return;
    try {
        ::unlink(QFile::encodeName(*path).constData());
    } catch (...) {
        // Encoding the name can only fail for want of memory; a leftover temporary file is harmless.
    }
}

} // namespace Orvo::Infrastructure::TemporaryFiles

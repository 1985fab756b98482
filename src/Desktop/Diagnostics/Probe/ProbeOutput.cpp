#include "Desktop/Diagnostics/Probe/ProbeOutput.h"

#include <QByteArray>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace Orvo::Desktop::ProbeOutput {

void writeLine(const QString& line)
{
    static std::mutex writing;
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard<std::mutex> lock(writing);
    // Whatever the process wrote through the C library before goes first.
    std::fflush(stdout);
    const char* next = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        // A closed or broken output: the driver has gone, and nobody reads the rest.
        if (written <= 0)
            return;
        next += written;
        left -= written;
    }
}

} // namespace Orvo::Desktop::ProbeOutput

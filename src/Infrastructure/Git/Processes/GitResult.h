#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace Orvo::Infrastructure {

// What one git run produced. The runner interprets neither the bytes nor the exit code.
struct GitResult {
    int exitCode = 0;
    QByteArray standardOutput;
    QByteArray standardError;
    // Standard output was cut at the truncation size and git was ended.
    bool outputTruncated = false;
    // Applied to the output text before it is shown in error details, to hide secrets.
    std::function<QString(const QString&)> hideInDetails;

    // Git was ended by a signal it did not send itself (its own fatal errors exit with 128).
    bool endedBySignal() const noexcept { return exitCode > 128; }

    bool operator==(const GitResult& other) const
    {
        return exitCode == other.exitCode && standardOutput == other.standardOutput
            && standardError == other.standardError && outputTruncated == other.outputTruncated
            && static_cast<bool>(hideInDetails) == static_cast<bool>(other.hideInDetails);
    }
};

} // namespace Orvo::Infrastructure

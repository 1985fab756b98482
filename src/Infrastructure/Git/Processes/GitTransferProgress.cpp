/*
 * Cuts a transfer's output into lines and passes on those that begin with one of git's progress
 * phrases, throttled by a clock. feed() gathers printable bytes in line_, which outlives the call,
 * so a line may arrive split over several chunks. endLine() then tests, perhaps reports, and
 * empties it.
 */
#include "Infrastructure/Git/Processes/GitTransferProgress.h"

#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

namespace Orvo::Infrastructure {

namespace {

const QLatin1String progressPrefixes[] = {
    QLatin1String("Enumerating objects:"),
    QLatin1String("Counting objects:"),
    QLatin1String("Compressing objects:"),
    QLatin1String("Receiving objects:"),
    QLatin1String("Resolving deltas:"),
    QLatin1String("Writing objects:"),
};

const QLatin1String remotePrefix("remote: ");

} // namespace

GitTransferProgress::GitTransferProgress(IGitProgressSink& sink)
    : GitTransferProgress(sink, [] { return std::chrono::steady_clock::now(); })
{
}

GitTransferProgress::GitTransferProgress(IGitProgressSink& sink, Clock clock)
    : sink_(sink)
    , clock_(std::move(clock))
{
    line_.reserve(256);
}

void GitTransferProgress::feed(QByteArrayView chunk)
{
    for (const char byte : chunk) {
        // A carriage return ends a line too, because git redraws its progress with it; "\r\n" adds
        // only an empty line, which endLine() skips.
        if (byte == '\n' || byte == '\r') {
            endLine();
        } else if (line_.size() < maximumLineLength && byte >= 0x20 && byte <= 0x7E) {
            line_.append(QLatin1Char(byte));
        }
    }
}

void GitTransferProgress::endLine()
{
    if (!line_.isEmpty()) {
        const auto now = clock_();
        // lastReport_ moves only on a report: after one at 0 ms, a line at 60 ms is dropped and
        // one at 100 ms passes.
        if (!lastReport_ || now - *lastReport_ >= reportInterval) {
            QStringView tested(line_);
            if (tested.size() > 7 && tested.startsWith(remotePrefix))
                tested = tested.sliced(remotePrefix.size());
            for (const QLatin1String& prefix : progressPrefixes) {
                if (tested.startsWith(prefix)) {
                    sink_.report(GitOutputRedaction::redact(line_));
                    lastReport_ = now;
                    break;
                }
            }
        }
    }
    line_.resize(0);
}

} // namespace Orvo::Infrastructure

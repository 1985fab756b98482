/*
 * Starts a git run that would last 30 s, lets a timer cancel it and measures how long the call
 * took to come back. Only the cancellation exception, caught in time, is a pass; other exceptions
 * go on to the caller.
 */
#include "Desktop/Diagnostics/Probes/ProcessProbe.h"

#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitExecutable.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"

#include <QDir>

#include <chrono>
#include <memory>

namespace Orvo::Desktop::ProcessProbe {

int run()
{
    using Clock = std::chrono::steady_clock;
    const Domain::CancellationSource cancellation;
    cancellation.cancelAfter(std::chrono::milliseconds(300));
    const Clock::time_point started = Clock::now();
    const Infrastructure::GitProcessRunner runner(
        std::make_shared<Infrastructure::GitExecutable>(QStringLiteral("git")),
        Infrastructure::GitProcessRunner::defaultHardLimit);
    try {
        // The leading "!" makes git hand the alias to a shell, so the sleep runs below git and not
        // in it.
        runner.run(QDir::tempPath(),
            { QStringLiteral("-c"), QStringLiteral("alias.orvowait=!sleep 30"), QStringLiteral("orvowait") },
            cancellation.token(), { .literalPathspecs = true });
        // Reached when the run ended by itself, whatever its result.
        return 1;
    } catch (const Domain::OperationCanceledException&) {
        const std::chrono::duration<double, std::milli> elapsed = Clock::now() - started;
        // Tells a real cancellation from one noticed only after the sleep: a call that waited for
        // the shell would take about 30 s. The comparison converts units, so 312.5 ms stands
        // against 5000 ms.
        if (elapsed > std::chrono::seconds(5))
            return 1;
        ProbeReport::write(QStringLiteral("process-cancellation"),
            QStringLiteral("Git and shell child canceled in ") + QString::number(elapsed.count(), 'f', 1)
                + QStringLiteral(" ms"));
        return 0;
    }
}

} // namespace Orvo::Desktop::ProcessProbe

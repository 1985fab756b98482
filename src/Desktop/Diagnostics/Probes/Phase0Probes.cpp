/*
 * Maps the one command-line flag to its probe and turns whatever the probe throws into a report
 * line and exit code 1. The limit is armed before the flag is looked at; its token goes to the
 * vault, auth and account probes, whose return values become the exit code unchanged.
 */
#include "Desktop/Diagnostics/Probes/Phase0Probes.h"

#include "Desktop/Diagnostics/Probes/AccountProbe.h"
#include "Desktop/Diagnostics/Probes/AuthProbe.h"
#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Desktop/Diagnostics/Probes/ProcessProbe.h"
#include "Desktop/Diagnostics/Probes/VaultProbe.h"
#include "Domain/Threading/CancellationToken.h"

#include <exception>

namespace Orvo::Desktop::Phase0Probes {

int run(const QStringList& arguments, std::chrono::milliseconds limit)
{
    const Domain::CancellationSource limitSource;
    limitSource.cancelAfter(limit);
    const Domain::CancellationToken token = limitSource.token();
    // No argument, or more than one, leaves a null string that equals no flag: "--vault-probe
    // --auth-probe" runs neither probe and ends at the usage line with 2.
    const QString probe = arguments.size() == 1 ? arguments.first() : QString();
    try {
        if (probe == QLatin1String("--vault-probe"))
            return VaultProbe::run(token);
        if (probe == QLatin1String("--auth-probe"))
            return AuthProbe::run(token);
        if (probe == QLatin1String("--account-probe"))
            return AccountProbe::run(token);
        if (probe == QLatin1String("--process-probe"))
            return ProcessProbe::run();
    } catch (...) {
        ProbeReport::write(QStringLiteral("failure"), ProbeReport::failureName(std::current_exception()));
        return 1;
    }
    ProbeReport::write(QStringLiteral("usage"), QStringLiteral("Unknown probe arguments"));
    return 2;
}

} // namespace Orvo::Desktop::Phase0Probes

/*
 * Turns the arguments and the environment into a LaunchMode. The kind is one choice of three, in a
 * fixed order of precedence, while the UI flags are read independently of it.
 */
#include "Desktop/Launch/ModeSelector.h"

namespace Orvo::Desktop::ModeSelector {

namespace {

const QString uiProbeFlag = QStringLiteral("--ui-probe");
const QString uiSmokeFlag = QStringLiteral("--ui-smoke");
const QString uiAuthSmokeFlag = QStringLiteral("--ui-auth-smoke");

} // namespace

LaunchMode select(const QStringList& arguments, const Infrastructure::AskPassClient::EnvironmentLookup& environment)
{
    LaunchMode mode;
    // Asked first because git passes its prompt as an argument, and that text must not select a
    // mode.
    if (Infrastructure::AskPassClient::isAskPassLaunch(environment))
        mode.kind = LaunchKind::AskPass;
    else if (isProbeCommand(arguments))
        mode.kind = LaunchKind::Probe;
    else
        mode.kind = LaunchKind::Ui;
    // Exact, case-sensitive, in any position.
    mode.attachUiProbe = arguments.contains(uiProbeFlag, Qt::CaseSensitive);
    const bool authSmoke = arguments.contains(uiAuthSmokeFlag, Qt::CaseSensitive);
    // "--ui-auth-smoke" sets both smoke fields, "--ui-smoke" only this one.
    mode.runUiSmoke = authSmoke || arguments.contains(uiSmokeFlag, Qt::CaseSensitive);
    mode.runUiAuthSmoke = authSmoke;
    mode.isProbeMode = mode.attachUiProbe || mode.runUiSmoke;
    if (mode.isProbeMode)
        mode.probeSettingsPath = environment(QStringLiteral("ORVO_PROBE_SETTINGS"));
    return mode;
}

bool isProbeCommand(const QStringList& arguments)
{
    // "--ui-probe" would also match the pattern below, so it is excluded here; the empty test must
    // precede first().
    if (arguments.isEmpty() || arguments.first() == uiProbeFlag)
        return false;
    const QString& first = arguments.first();
    // Unknown names match too: "--foo-probe", or even "--probe", is a probe command and ends with
    // the dispatcher's usage line instead of opening a window.
    return first.startsWith(QLatin1String("--"), Qt::CaseSensitive)
        && first.endsWith(QLatin1String("-probe"), Qt::CaseSensitive);
}

} // namespace Orvo::Desktop::ModeSelector

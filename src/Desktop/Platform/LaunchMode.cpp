/*
 * Renders a launch mode as one line of text, with enum and flag values spelled out.
 */
#include "Desktop/Platform/LaunchMode.h"

namespace Orvo::Desktop {

namespace {

QString kindName(LaunchKind kind)
{
    switch (kind) {
    case LaunchKind::AskPass: return QStringLiteral("AskPass");
    case LaunchKind::Probe: return QStringLiteral("Probe");
    case LaunchKind::Ui: return QStringLiteral("Ui");
    }
    // Reached only by a value outside the enumerators, which prints as its number.
    return QString::number(static_cast<int>(kind));
}

QString flag(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

QString LaunchMode::toString() const
{
    // One arg() call fills all six places in a single pass, so a "%1" inside the path stays
    // literal.
    return QStringLiteral("LaunchMode { Kind = %1, IsProbeMode = %2, AttachUiProbe = %3, RunUiSmoke = %4, "
                          "RunUiAuthSmoke = %5, ProbeSettingsPath = %6 }")
        .arg(kindName(kind), flag(isProbeMode), flag(attachUiProbe), flag(runUiSmoke), flag(runUiAuthSmoke),
            probeSettingsPath.value_or(QString()));
}

} // namespace Orvo::Desktop

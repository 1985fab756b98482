#pragma once

#include <QString>

#include <optional>

namespace Orvo::Desktop {

// Which of the executable's three lives this process leads.
enum class LaunchKind { AskPass = 0, Probe = 1, Ui = 2 };

// What the command line and the environment ask of this run. The UI flags are computed for every kind; only the
// desktop UI reads them.
struct LaunchMode {
    LaunchKind kind = LaunchKind::Ui;
    // One of "--ui-probe", "--ui-smoke" and "--ui-auth-smoke" is on the command line: the desktop UI runs as a probe
    // or smoke run (tokens in memory only, no automatic fetch, no update check).
    bool isProbeMode = false;
    bool attachUiProbe = false;
    bool runUiSmoke = false;
    bool runUiAuthSmoke = false;
    // ORVO_PROBE_SETTINGS in a probe or smoke run; never read otherwise.
    std::optional<QString> probeSettingsPath;

    bool operator==(const LaunchMode&) const = default;

    // "LaunchMode { Kind = Ui, IsProbeMode = False, ... }", every member in order.
    QString toString() const;
};

} // namespace Orvo::Desktop

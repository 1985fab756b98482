#pragma once

#include <QCoroTask>

#include <memory>

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's settings family: the real settings window opened over a synthetic account service that reaches no
// network ("settings-open"), filled with two GitLab accounts ("settings-fixture"), its GitLab entry shown
// ("settings-gitlab"), and closed again with the synthetic service disposed ("settings-close"). Each writes
// "ORVO_SETTINGS_OK"; "settings-gitlab" without an open settings window fails its work and writes nothing.
namespace SettingsCommands {

// Adds "settings-open", "settings-fixture", "settings-gitlab" and "settings-close", in that order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

} // namespace SettingsCommands

} // namespace Orvo::Desktop

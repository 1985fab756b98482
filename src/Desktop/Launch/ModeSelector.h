#pragma once

#include "Desktop/Platform/LaunchMode.h"
#include "Infrastructure/Accounts/Credentials/AskPassClient.h"

#include <QStringList>

namespace Orvo::Desktop::ModeSelector {

// The mode the arguments (without the program's name) and the environment select: askpass whenever git started
// this executable as its askpass program, whatever the arguments; else a head-less probe when the first argument
// asks for one; else the desktop UI.
LaunchMode select(const QStringList& arguments, const Infrastructure::AskPassClient::EnvironmentLookup& environment);

// Whether the first argument asks for a head-less probe: it starts with "--" and ends with "-probe" and is not
// "--ui-probe". Only the first argument is looked at; the probe dispatcher judges the rest.
bool isProbeCommand(const QStringList& arguments);

} // namespace Orvo::Desktop::ModeSelector

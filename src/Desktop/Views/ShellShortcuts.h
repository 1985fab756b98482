#pragma once

#include "Desktop/Behaviors/ShortcutMap.h"

#include <functional>

namespace Orvo::ViewModels {
class ShellViewModel;
} // namespace Orvo::ViewModels

namespace Orvo::Desktop {

// The commands the main window's shortcuts map, read from the shell view model as it stands (none without a shell:
// no key acts).
ShortcutMap::Commands shellShortcuts(ViewModels::ShellViewModel* shell);

// The same, asked for at every key press from the shell the source gives then.
std::function<ShortcutMap::Commands()> shellShortcuts(std::function<ViewModels::ShellViewModel*()> shell);

} // namespace Orvo::Desktop

#pragma once

#include <QString>

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's merge family: follow a merge that stopped on conflicts from the window. Read its state, open the
// merge section, check that the conflict list has room, type the merge message, and press the buttons of the merge
// page and the conflict panels (open in editor, merge tool, mark as resolved, finish, abort, confirm, keep). It
// keeps nothing of its own.
namespace MergeCommands {

// Adds "merge-state", "merge-view", "merge-layout", "merge-message", "merge-action" and "merge-start", in that
// order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// The name of the button an action word presses: "editor", "tool", "stage", "finish", "abort", "confirm-abort";
// any other word (none included) keeps the merge ("KeepMergeButton").
QString buttonFor(const QString& action);

} // namespace MergeCommands

} // namespace Orvo::Desktop

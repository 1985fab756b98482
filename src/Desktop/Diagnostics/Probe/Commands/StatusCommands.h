#pragma once

#include <QString>

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's file status family: select rows of the unstaged and staged lists, type a commit message, press the
// stage, unstage and commit buttons, and read back what the last write left. It keeps nothing of its own.
namespace StatusCommands {

// Adds "status", "select", "select-many", "message", "write-state", "stage", "unstage" and "commit", in that order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// Makes the row at the index of the staged (or unstaged) list the selected row of its side; nothing when the index
// is outside the list. UI thread.
void selectRow(ProbeContext& context, bool staged, int index);

} // namespace StatusCommands

} // namespace Orvo::Desktop

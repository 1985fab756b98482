#pragma once

#include <QString>

namespace Orvo::Desktop {

class ProbeCommandLoop;
class ProbeContext;

// The probe's synchronisation family: the sync panel's state, its ahead and behind line, where a push goes and the
// last synchronisation's result; choosing the remote and the upstream branch; and pressing Fetch, Pull and Push on
// the tool bar. Choosing needs exactly one row of the name: none or two fail the work, which writes nothing. It keeps
// nothing of its own.
namespace SyncCommands {

// Adds "sync-state", "sync-poll", "sync-counts", "sync-target", "sync-result", "sync-remote", "sync-branch",
// "sync-fetch", "sync-pull", "sync-push" and "sync-start", in that order.
void registerWith(ProbeCommandLoop& loop, ProbeContext& context);

// "ORVO_SYNC" and seven fields: reading, writing, whether fetch, pull and push can run (flags as "1" or "0"), the
// chosen remote's name and the chosen upstream's source ref ("-" for none). UI thread.
QString stateLine(const ProbeContext& context);

} // namespace SyncCommands

} // namespace Orvo::Desktop

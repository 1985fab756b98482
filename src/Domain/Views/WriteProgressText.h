#pragma once

#include "Domain/Writes/GitWriteRequest.h"

#include <QString>

#include <optional>

namespace Orvo::Domain::WriteProgressText {

// The status bar line while the write runs: the plain line, then a word about the key's passphrase when the write
// signs.
QString progress(const GitWriteRequest& request);

// The progress line without the signing sentence. No request, or an action outside its enumeration, gives the
// commit line.
QString plain(const std::optional<GitWriteRequest>& request);

// Whether the outcome of the write is reported in the synchronisation panel: transfers, publishing, starting a
// merge, and the writes that need a running merge, a running rebase or conflict resolution.
bool reportsInSyncPanel(const std::optional<GitWriteRequest>& request);

} // namespace Orvo::Domain::WriteProgressText

#pragma once

#include "Domain/Status/CommitSigning.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"

namespace Orvo::Domain::SigningWrites {

// The signing kind the write signs with: the snapshot's tag signing key for a tag when tags are signed, the
// snapshot's commit signing for the writes that make commits, None for everything else.
CommitSigning key(const GitWriteRequest& request);

// A cancelled write that signs with OpenPGP or X.509 may leave the key's passphrase window open: its message
// says to close it. Every other result is returned as it is.
GitWriteResult described(const GitWriteRequest& request, const GitWriteResult& result);

} // namespace Orvo::Domain::SigningWrites

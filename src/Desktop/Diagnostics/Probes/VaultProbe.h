#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Platform/Secrets/ISecretStore.h"

namespace Orvo::Desktop::VaultProbe {

// Proves that the platform secret store works here: writes a fresh random secret of 32 bytes under
// "phase0-" + 32 hexadecimal digits, reads it back, compares it, deletes it and checks that it is gone. Returns 0
// after the "vault" pass line, or 3 after a "vault" line naming the store's status when it is not available (the
// store is then never written). Every other outcome is a failure: InvalidOperationException for a different or
// missing read-back or an entry that survives its deletion, the store's own failures as they are. The entry is
// deleted, without the token, whatever happened after it was written.
int run(const Domain::CancellationToken& token);

// The same over the given store.
int run(Infrastructure::ISecretStore& store, const Domain::CancellationToken& token);

} // namespace Orvo::Desktop::VaultProbe

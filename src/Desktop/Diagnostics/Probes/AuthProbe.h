#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QString>

#include <optional>

namespace Orvo::Desktop::AuthProbe {

// Proves, for "alice" and then "bob", that git takes HTTPS credentials only from the askpass bridge: a broker lends
// the account's fixture password for one origin, git's "credential fill" runs with a decoy helper and the helper
// isolation and must answer that user and password, and a prompt for another host must be refused. Returns 0 after
// the "auth" pass line. A wrong answer of git writes the "synthetic-auth-diagnostic" line and fails with
// InvalidOperationException "Synthetic Git credential check failed."; an accepted foreign host fails with "Foreign
// host was accepted.".
int run(const Domain::CancellationToken& token);

// The checks of both accounts, git starting the executable as its askpass program.
void runCredentials(const std::optional<QString>& executablePath, const Domain::CancellationToken& token);

} // namespace Orvo::Desktop::AuthProbe

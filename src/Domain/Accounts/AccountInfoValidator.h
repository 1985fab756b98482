#pragma once

#include "Domain/Accounts/AccountInfo.h"

namespace Orvo::Domain::AccountInfoValidator {

// A stored account row is consistent: saved, of a known provider, with clean https addresses, the stable id of
// its provider, API base and user id, the API base its provider gives for its origin, and a plain user name of
// at most 200 characters.
bool valid(const AccountInfo& account);

} // namespace Orvo::Domain::AccountInfoValidator

#pragma once

#include "Infrastructure/Accounts/AccountService.h"

#include <memory>

namespace Orvo::Desktop::SyntheticAccountService {

// A complete account service that reaches no hosting service and keeps nothing: no accounts file, its tokens in a
// store in this process's memory, and every provider request answered by the synthetic provider handler (the
// system clock, the build's GitHub). Each call makes an independent service with no accounts; the caller disposes
// it when done.
std::shared_ptr<Infrastructure::AccountService> create();

} // namespace Orvo::Desktop::SyntheticAccountService

#pragma once

#include "Infrastructure/Accounts/AccountService.h"
#include "Infrastructure/Accounts/Providers/ProviderClient.h"
#include "Infrastructure/Platform/Secrets/ISecretStore.h"

#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Desktop {

// An account service over its own token store and provider client, which live as long as anything holds the
// service. The transport is the network's (the system's TLS trust) unless a synthetic provider answers instead;
// the clock is the system's and GitHub the build's.
std::shared_ptr<Infrastructure::AccountService> composeAccountService(
    std::unique_ptr<Infrastructure::ISecretStore> store, std::optional<QString> accountsFile,
    Infrastructure::ProviderTransport transport = {});

} // namespace Orvo::Desktop

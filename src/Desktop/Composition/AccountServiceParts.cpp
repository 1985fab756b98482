/*
 * Builds an account service and the objects it refers to as one shared block, then hands out a
 * pointer to the service alone that keeps the whole block alive.
 */
#include "Desktop/Composition/AccountServiceParts.h"

namespace Orvo::Desktop {

namespace {

// The account service with the token store and the provider client it works over, which outlive it.
struct AccountServiceParts {
    AccountServiceParts(std::unique_ptr<Infrastructure::ISecretStore> store, std::optional<QString> accountsFile,
        Infrastructure::ProviderTransport transport)
        : secrets(std::move(store))
        , providers(std::move(transport))
        , service(std::move(accountsFile), *secrets, providers)
    {
    }

    // Members are built in this order and destroyed in reverse, so the service, which refers to
    // the two above it, must stay last.
    std::unique_ptr<Infrastructure::ISecretStore> secrets;
    Infrastructure::ProviderClient providers;
    Infrastructure::AccountService service;
};

} // namespace

std::shared_ptr<Infrastructure::AccountService> composeAccountService(
    std::unique_ptr<Infrastructure::ISecretStore> store, std::optional<QString> accountsFile,
    Infrastructure::ProviderTransport transport)
{
    const auto parts
        = std::make_shared<AccountServiceParts>(std::move(store), std::move(accountsFile), std::move(transport));
    // This aliasing pointer addresses the service but owns the parts, so the last holder frees all
    // three.
    return std::shared_ptr<Infrastructure::AccountService>(parts, &parts->service);
}

} // namespace Orvo::Desktop

/*
 * Builds the ordinary account service on a memory-only secret store and routes its provider
 * requests to an in-process handler.
 */
#include "Desktop/Diagnostics/Fixtures/SyntheticAccountService.h"

#include "Desktop/Composition/AccountServiceParts.h"
#include "Desktop/Diagnostics/Fixtures/SyntheticProviderHandler.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"

namespace Orvo::Desktop::SyntheticAccountService {

std::shared_ptr<Infrastructure::AccountService> create()
{
    // The lambda owns its handler by value, so the answers stay available for as long as the
    // transport keeps the callable.
    return composeAccountService(std::make_unique<Infrastructure::MemorySecretStore>(), std::nullopt,
        Infrastructure::ProviderTransport {
            .handler
            = [handler = SyntheticProviderHandler()](const Infrastructure::HttpExchangeRequest& request,
                  const Domain::CancellationToken& cancellation) { return handler.send(request, cancellation); },
        });
}

} // namespace Orvo::Desktop::SyntheticAccountService

/*
 * Groups references to the shared provider services so they can be handed over as one value. It
 * owns none of them: all four must be given at initialisation and must outlive the struct.
 */
#pragma once

#include "Infrastructure/Accounts/Providers/ProviderIdentityReader.h"
#include "Infrastructure/Accounts/Providers/ProviderOwnerReader.h"
#include "Infrastructure/Accounts/Providers/ProviderRepositoryCreator.h"
#include "Infrastructure/Accounts/Providers/ProviderRepositoryMapper.h"
#include "Infrastructure/Accounts/Providers/ProviderRepositoryPages.h"

namespace Orvo::Infrastructure {

// The four shared readers both providers work through.
struct ProviderReaders {
    const ProviderIdentityReader& identity;
    const ProviderRepositoryPages& pages;
    const ProviderOwnerReader& owners;
    const ProviderRepositoryCreator& creator;
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"
#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// Reads the signed-in user ("user").
class ProviderIdentityReader {
public:
    explicit ProviderIdentityReader(const ProviderHttpClient& http);

    // Fails with "The provider did not return a valid account identity." for a null answer, an id that is not
    // positive or a user name that is blank, longer than 200 characters or holds a control character.
    ProviderUser read(const QUrl& apiBase, const QString& token,
        const std::function<std::optional<QString>(const ProviderIdentity&)>& userName,
        const Domain::CancellationToken& cancellation) const;

private:
    const ProviderHttpClient& http_;
};

} // namespace Orvo::Infrastructure

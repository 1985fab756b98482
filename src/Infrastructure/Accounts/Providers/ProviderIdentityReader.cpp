#include "Infrastructure/Accounts/Providers/ProviderIdentityReader.h"

#include "Domain/Errors/RepositoryException.h"
#include "Domain/Naming/PlainNames.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"

namespace Orvo::Infrastructure {

ProviderIdentityReader::ProviderIdentityReader(const ProviderHttpClient& http)
    : http_(http)
{
}

ProviderUser ProviderIdentityReader::read(const QUrl& apiBase, const QString& token,
    const std::function<std::optional<QString>(const ProviderIdentity&)>& userName,
    const Domain::CancellationToken& cancellation) const
{
    const ProviderRequest request = http_.request("GET", apiBase.resolved(QUrl(QStringLiteral("user"))), token);
    const auto identity = http_.json<ProviderIdentity>(request, ProviderJson::identity,
        QStringLiteral("The provider returned an unreadable identity response."), cancellation,
        ProviderHttpClient::identityLimit);
    const std::optional<QString> name = identity ? userName(*identity) : std::nullopt;
    if (!identity || identity->id <= 0 || !Domain::PlainNames::isValid(name, 200))
        throw Domain::AccountException(
            QStringLiteral("The provider did not return a valid account identity."), QString());
    return ProviderUser { .id = QString::number(identity->id), .userName = *name };
}

} // namespace Orvo::Infrastructure

/*
 * Builds the message of a secret store failure from its status and refuses invalid account ids.
 */
#include "Infrastructure/Platform/Secrets/ISecretStore.h"

#include "Domain/Naming/PlainNames.h"

namespace Orvo::Infrastructure {

using Domain::SecretStoreStatus;

QString SecretStoreException::statusName(SecretStoreStatus status)
{
    switch (status) {
    case SecretStoreStatus::Available: return QStringLiteral("Available");
    case SecretStoreStatus::Unavailable: return QStringLiteral("Unavailable");
    case SecretStoreStatus::Locked: return QStringLiteral("Locked");
    case SecretStoreStatus::MemoryOnly: return QStringLiteral("MemoryOnly");
    }
    // A value outside the enumeration is shown by its number: 9 gives "Secret store is 9."
    return QString::number(static_cast<int>(status));
}

// The name comes from the parameter, since the base is built before status_ is set.
SecretStoreException::SecretStoreException(SecretStoreStatus status)
    : OrvoException(QStringLiteral("Secret store is ") + statusName(status) + u'.')
    , status_(status)
{
}

void SecretId::validate(const QString& accountId)
{
    if (!Domain::PlainNames::isValid(accountId, maximumLength))
        throw Domain::ArgumentException(QStringLiteral("Invalid account ID."));
}

} // namespace Orvo::Infrastructure

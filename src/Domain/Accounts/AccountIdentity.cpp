/*
 * Derives an account's id by hashing the three values that identify it.
 */
#include "Domain/Accounts/AccountIdentity.h"

#include "Domain/Common/AbsoluteUri.h"

#include <QCryptographicHash>

namespace Orvo::Domain::AccountIdentity {

QString stableId(AccountProvider provider, const QUrl& apiBase, const QString& providerUserId)
{
    // Changing the order, the separator or a provider's name changes the ids, and
    // AccountInfoValidator::valid then refuses rows saved before.
    const QString text = accountProviderName(provider) + u'\n' + AbsoluteUri::text(apiBase) + u'\n' + providerUserId;
    const QByteArray hash = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    return QLatin1String("account-") + QString::fromLatin1(hash.toHex());
}

} // namespace Orvo::Domain::AccountIdentity

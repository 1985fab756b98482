/*
 * Ties a remote's saved account choice to its name and both effective addresses, and renders the
 * configuration as text. The account methods pass the same three values to the store, so that a
 * choice is looked up under what it was saved with.
 */
#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

#include "Domain/Common/RecordText.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

Domain::RemoteAccountState RemoteConfiguration::readAccount(
    const RemoteAccountStore& store, const QString& root, const Domain::CancellationToken& token) const
{
    return store.read(root, remote.name, effectiveFetch, effectivePush, token);
}

// Takes values already read from the store, so a caller holding them can get the choice without
// naming a repository root.
Domain::RemoteAccountState RemoteConfiguration::chooseAccount(
    const RemoteAccountStore& store, const QHash<QString, QString>& saved, const Domain::CancellationToken& token) const
{
    return store.choose(saved, remote.name, effectiveFetch, effectivePush, token);
}

void RemoteConfiguration::saveAccount(const RemoteAccountStore& store, const QString& root, const QString& account,
    const Domain::CancellationToken& token) const
{
    store.save(root, remote.name, effectiveFetch, effectivePush, account, token);
}

RemoteConfiguration RemoteConfiguration::withAccount(
    const RemoteAccountStore& store, const QString& root, const Domain::CancellationToken& token) const
{
    // The original stays as it was read. selectedId replaces any earlier accountId, even when no
    // account is selected.
    RemoteConfiguration copy = *this;
    copy.accountId = readAccount(store, root, token).selectedId;
    return copy;
}

// Options are joined as name=value. The two effective addresses must pass through the redactor
// here, since the fields hold them with credentials.
QString RemoteConfiguration::toString() const
{
    QStringList optionTexts;
    for (const GitTransportOption& option : transportOptions)
        optionTexts.append(option.name + u'=' + option.value);
    // The effective addresses may carry a password: the text form shows them as the remote shows them.
    return Domain::RecordText(u"RemoteConfiguration"_s)
        .add("Remote", remote)
        .add("Mappings", mappings)
        .add("SshCommand", sshCommand)
        .add("SshVariant", sshVariant)
        .add("EffectiveFetch", AddressRedactor::redact(effectiveFetch))
        .add("EffectivePush", AddressRedactor::redact(effectivePush))
        .add("TransportOptions", optionTexts)
        .add("AccountId", accountId)
        .text();
}

} // namespace Orvo::Infrastructure

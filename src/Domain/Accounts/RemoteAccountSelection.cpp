/*
 * Works out which accounts a remote can use, which choice is selected and what to say about it.
 * choose runs the steps in order: the https addresses narrow the accounts, the matching accounts
 * become choices, the saved id or a single match selects one, and the message follows from that
 * selection. The functions keep no state between calls.
 */
#include "Domain/Accounts/RemoteAccountSelection.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/AccountText.h"
#include "Domain/Accounts/RemoteAddress.h"

namespace Orvo::Domain::RemoteAccountSelection {

RemoteAccountState choose(const QList<AccountInfo>& accounts, const QString& fetchAddress, const QString& pushAddress,
    const std::optional<QString>& savedId)
{
    QList<QUrl> httpsAddresses;
    for (const QString& address : { fetchAddress, pushAddress }) {
        // An address that is not https is left out and so puts no limit on the accounts.
        if (auto url = RemoteAddress::https(address))
            httpsAddresses.append(*url);
    }
    const bool usesSsh = RemoteAddress::isSsh(fetchAddress) || RemoteAddress::isSsh(pushAddress);
    const QList<AccountInfo> matching = matchingAccounts(accounts, httpsAddresses, usesSsh);
    QList<AccountChoice> choices = AccountChoice::forAccounts(matching);
    QString selected = selectedId(matching, choices, !httpsAddresses.isEmpty(), savedId);
    // Made before the state is built, because that moves selected away.
    QString line = message(selected, usesSsh, savedId, matching);
    return RemoteAccountState {
        .choices = std::move(choices), .selectedId = std::move(selected), .message = std::move(line)
    };
}

QList<AccountInfo> matchingAccounts(const QList<AccountInfo>& accounts, const QList<QUrl>& httpsAddresses, bool usesSsh)
{
    if (httpsAddresses.isEmpty())
        return usesSsh ? accounts : QList<AccountInfo>();
    QList<AccountInfo> matching;
    for (const AccountInfo& account : accounts) {
        // One address that does not fit rules the account out, even when the other one fits.
        bool all = true;
        for (const QUrl& url : httpsAddresses)
            all = all && AccountEndpoints::matches(url, account);
        if (all)
            matching.append(account);
    }
    return matching;
}

QString selectedId(const QList<AccountInfo>& matching, const QList<AccountChoice>& choices, bool hasHttpsAddresses,
    const std::optional<QString>& savedId)
{
    // A saved id counts only while it is among the choices. Once it is gone the external choice is
    // taken, even if exactly one other account fits.
    if (savedId) {
        for (const AccountChoice& choice : choices) {
            if (choice.id == *savedId)
                return *savedId;
        }
        return AccountChoice::externalId();
    }
    // Without an https address, SSH lets every account through, so a single match would say
    // nothing about this remote.
    if (hasHttpsAddresses && matching.size() == 1)
        return matching.front().id;
    return AccountChoice::externalId();
}

QString message(
    const QString& selectedId, bool usesSsh, const std::optional<QString>& savedId, const QList<AccountInfo>& matching)
{
    // The order of the tests sets the priority: the external choice comes before SSH, and SSH
    // before a saved account.
    if (selectedId == AccountChoice::externalId())
        return QStringLiteral("Using your existing Git credentials. SSH uses its configured agent.");
    if (usesSsh)
        return QStringLiteral("SSH uses its configured key independently of the hosting account.");
    if (savedId)
        return QStringLiteral("Using the saved account for this repository.");
    // Guards the call to front below, which needs a list that is not empty.
    if (matching.isEmpty())
        return QStringLiteral("Using your existing Git credentials. SSH uses its configured agent.");
    return AccountText::remoteUsesOnlyMatch(matching.front());
}

} // namespace Orvo::Domain::RemoteAccountSelection

/*
 * Turns a remote address into the credential choices offered for it and picks the one to
 * preselect. The address goes through RemoteAddress::https and AccountEndpoints::matches, and the
 * accounts left are listed behind the external choice. defaultChoice relies on that order when it
 * takes an entry by its index.
 */
#include "Domain/Accounts/AccountChoice.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/AccountText.h"
#include "Domain/Accounts/RemoteAddress.h"

namespace Orvo::Domain {

QString AccountChoice::externalId()
{
    return QStringLiteral("external");
}

AccountChoice AccountChoice::external()
{
    return AccountChoice { .id = externalId(), .display = QStringLiteral("Existing Git credentials / SSH agent") };
}

std::optional<QString> AccountChoice::orvoAccount(const QString& id)
{
    if (id == externalId())
        return std::nullopt;
    return id;
}

std::optional<AccountChoice> AccountChoice::defaultChoice(
    const QList<AccountChoice>& choices, const std::optional<QString>& savedId)
{
    // A saved id that is not in the list falls through to the rules below instead of giving no
    // choice.
    if (savedId) {
        for (const AccountChoice& choice : choices) {
            if (choice.id == *savedId)
                return choice;
        }
    }
    // Two entries are {external, account}, so index 1 is the single account. With three entries no
    // account stands out, and the external choice at the front is returned.
    if (choices.size() == 2)
        return choices[1];
    if (choices.isEmpty())
        return std::nullopt;
    return choices.front();
}

QList<AccountChoice> AccountChoice::forAccounts(const QList<AccountInfo>& accounts)
{
    QList<AccountChoice> choices { external() };
    for (const AccountInfo& account : accounts)
        choices.append(AccountChoice { .id = account.id, .display = AccountText::display(account) });
    return choices;
}

QList<AccountChoice> AccountChoice::forUrl(QStringView address, const QList<AccountInfo>& accounts)
{
    const auto url = RemoteAddress::https(address.trimmed());
    if (!url)
        return {};
    QList<AccountInfo> matching;
    for (const AccountInfo& account : accounts) {
        if (AccountEndpoints::matches(*url, account))
            matching.append(account);
    }
    // Without this return, forAccounts would give a list holding the external choice alone.
    if (matching.isEmpty())
        return {};
    return forAccounts(matching);
}

} // namespace Orvo::Domain

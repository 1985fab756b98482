#pragma once

#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/RemoteAccountState.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Orvo::Domain::RemoteAccountSelection {

// Which accounts fit a remote's fetch and push addresses, which choice is selected (the saved id when it still
// fits) and what the account line says.
RemoteAccountState choose(const QList<AccountInfo>& accounts, const QString& fetchAddress, const QString& pushAddress,
    const std::optional<QString>& savedId);

// With https addresses, the accounts under which every one of them lies; without, every account when the remote
// uses SSH, else none.
QList<AccountInfo> matchingAccounts(
    const QList<AccountInfo>& accounts, const QList<QUrl>& httpsAddresses, bool usesSsh);

QString selectedId(const QList<AccountInfo>& matching, const QList<AccountChoice>& choices, bool hasHttpsAddresses,
    const std::optional<QString>& savedId);

QString message(
    const QString& selectedId, bool usesSsh, const std::optional<QString>& savedId, const QList<AccountInfo>& matching);

} // namespace Orvo::Domain::RemoteAccountSelection

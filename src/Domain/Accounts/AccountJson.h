#pragma once

#include "Domain/Accounts/AccountDocument.h"
#include "Domain/Accounts/AccountInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonValue>
#include <QList>

namespace Orvo::Domain::AccountJson {

// One row of the accounts file: "Id", "Provider" (the enum's number), "ProviderUserId", "UserName", "ApiBaseUri",
// "TransportOrigin", "IsPersistent", "VerifiedAt", "ExpiresAt" (null when absent) and "Display", in this order,
// compact. Fails with FormatException when the id, the provider's user id, the user name or an address is absent.
QByteArray write(const AccountInfo& account);

// Reads a row back: every member but "Display" (which is ignored) is required, only "ExpiresAt" may be null,
// "Provider" must be a number and other members are ignored. The addresses are read in the form write() gives
// them ("https://h/###" reads as "https://h/#%23%23"); one that does not keep that form is refused. Fails with
// FormatException.
AccountInfo read(const QJsonValue& row);
AccountInfo read(QByteArrayView json);

// The accounts file: {"Accounts":[rows]}, compact.
QByteArray writeDocument(const AccountDocument& document);

// The accounts of the file in their order: "Accounts" is required and must be an array, and no row may be null.
// Other members are ignored. Fails with FormatException.
AccountDocument readDocument(QByteArrayView json);

} // namespace Orvo::Domain::AccountJson

/*
 * Turns a token set into a JSON row and back through JsonRow. Both directions must use the same
 * member names: a name changed on one side only would read as missing and leave the default in
 * place without an error.
 */
#include "Domain/Accounts/TokenData.h"

#include "Domain/Accounts/JsonRow.h"

#include <QJsonObject>

namespace Orvo::Domain::TokenDataJson {

QByteArray write(const TokenData& token)
{
    // Refused here because JsonRow::text would write a null text as an empty one and the
    // difference would be lost.
    if (token.accessToken.isNull())
        JsonRow::fail(QStringLiteral("The token member \"AccessToken\" is null."));
    JsonRow row;
    row.text(u"AccessToken", token.accessToken)
        .optionalText(u"RefreshToken", token.refreshToken)
        .optionalText(u"ClientId", token.clientId)
        .optionalDate(u"ExpiresAt", token.expiresAt)
        .optionalDate(u"RefreshExpiresAt", token.refreshExpiresAt)
        .boolean(u"RequiresIdentityVerification", token.requiresIdentityVerification);
    return row.json();
}

TokenData read(QByteArrayView json)
{
    const QJsonObject row = JsonRow::parseObject(json);
    TokenData token;
    // Assigned only when the member is there, so a missing one leaves the default of TokenData.
    if (std::optional<QString> access = JsonRow::readText(row, u"AccessToken", false, false))
        token.accessToken = std::move(*access);
    // For the optional members, missing and null both end as nullopt.
    token.refreshToken = JsonRow::readText(row, u"RefreshToken", false, true);
    token.clientId = JsonRow::readText(row, u"ClientId", false, true);
    token.expiresAt = JsonRow::readDate(row, u"ExpiresAt", false, true);
    token.refreshExpiresAt = JsonRow::readDate(row, u"RefreshExpiresAt", false, true);
    if (std::optional<bool> flag = JsonRow::readBoolean(row, u"RequiresIdentityVerification", false))
        token.requiresIdentityVerification = *flag;
    return token;
}

} // namespace Orvo::Domain::TokenDataJson

/*
 * Fixes the JSON form in which a token is stored: member names, their order, and what reading
 * accepts. Writing is compared byte for byte, reading by round trip, by defaults and by refusal.
 */
#include "Domain/Accounts/TokenData.h"
#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

QDateTime tokenExpiry()
{
    return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 123), Qt::OffsetFromUTC, 0);
}

} // namespace

TEST(TokenDataJson, WritesTheSixMembersInOrderWithNulls)
{
    // Unset optional members are written as null and not left out, so the text has all six members
    // whatever the token holds.
    const TokenData token { .accessToken = QStringLiteral("gho_abc"), .refreshToken = QStringLiteral("ghr_def") };
    EXPECT_EQ(TokenDataJson::write(token),
        QByteArrayLiteral("{\"AccessToken\":\"gho_abc\",\"RefreshToken\":\"ghr_def\",\"ClientId\":null,"
                          "\"ExpiresAt\":null,\"RefreshExpiresAt\":null,\"RequiresIdentityVerification\":false}"));
}

TEST(TokenDataJson, ReadsBackWhatItWrote)
{
    // Every member is set, and the two expiry times use different PreciseDateTime constructor
    // forms, so both must survive the round trip.
    const TokenData token { .accessToken = QStringLiteral("gho_abc"),
        .refreshToken = QStringLiteral("ghr_def"),
        .clientId = QStringLiteral("Iv1.client"),
        .expiresAt = PreciseDateTime(tokenExpiry(), 4567),
        .refreshExpiresAt = PreciseDateTime(tokenExpiry().addDays(180)),
        .requiresIdentityVerification = true };
    EXPECT_EQ(TokenDataJson::read(TokenDataJson::write(token)), token);
}

TEST(TokenDataJson, MissingMembersTakeTheirDefaults)
{
    // Unknown members are ignored, and even an empty object is read, giving an empty access token.
    const TokenData token = TokenDataJson::read("{\"AccessToken\":\"glpat-x\",\"Other\":1}");
    EXPECT_EQ(token, (TokenData { .accessToken = QStringLiteral("glpat-x") }));
    EXPECT_EQ(TokenDataJson::read("{}").accessToken, QString());
}

TEST(TokenDataJson, RefusesWhatIsNotATokenObject)
{
    // A missing member takes its default, but one that is present with null or the wrong type is
    // refused.
    for (const char* json : { "not json", "null", "[]", "{\"AccessToken\":null}", "{\"AccessToken\":5}",
             "{\"AccessToken\":\"a\",\"ExpiresAt\":\"yesterday\"}",
             "{\"AccessToken\":\"a\",\"RequiresIdentityVerification\":null}" })
        EXPECT_THROW(TokenDataJson::read(QByteArrayView(json)), FormatException) << json;
}

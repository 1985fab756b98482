/*
 * Builds complete account records for tests, one function for each provider. The id is derived
 * from the provider, the API address and the user id, so changing only the user name leaves it the
 * same.
 */
#pragma once

#include "Domain/Accounts/AccountIdentity.h"
#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/AccountMapping.h"

#include <QDateTime>
#include <QUrl>

namespace Orvo::Tests::AccountSamples {

// A fixed moment at zero offset from UTC, so samples built at different times or in different time
// zones carry the same verification time.
inline QDateTime verified()
{
    return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, 0);
}

inline Domain::AccountInfo gitHub(
    const QString& userName = QStringLiteral("octocat"), const QString& userId = QStringLiteral("123"))
{
    using namespace Domain;
    const QUrl api = AccountMapping::gitHubApiBase();
    return AccountInfo { .id = AccountIdentity::stableId(AccountProvider::GitHub, api, userId),
        .provider = AccountProvider::GitHub,
        .providerUserId = userId,
        .userName = userName,
        .apiBaseUri = api,
        .transportOrigin = AccountMapping::gitHubWebOrigin(),
        .isPersistent = true,
        .verifiedAt = verified() };
}

// A GitLab account on the instance at origin ("https://gitlab.example" or one under a path).
inline Domain::AccountInfo gitLab(const QString& origin, const QString& userName = QStringLiteral("dev"),
    const QString& userId = QStringLiteral("42"))
{
    using namespace Domain;
    const QUrl api = AccountMapping::gitLabApiBase(origin);
    const QString originText = origin.endsWith(u'/') ? origin : origin + u'/';
    return AccountInfo { .id = AccountIdentity::stableId(AccountProvider::GitLab, api, userId),
        .provider = AccountProvider::GitLab,
        .providerUserId = userId,
        .userName = userName,
        .apiBaseUri = api,
        .transportOrigin = QUrl(originText),
        .isPersistent = true,
        .verifiedAt = verified() };
}

} // namespace Orvo::Tests::AccountSamples

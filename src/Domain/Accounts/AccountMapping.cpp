/*
 * Supplies the provider addresses that accounts are built from and checked against. Those of
 * GitHub are fixed by the build, while the API base of GitLab is computed from the address of an
 * instance.
 */
#include "Domain/Accounts/AccountMapping.h"

#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Errors/OrvoException.h"

#if !defined(ORVO_GITHUB_API_HOST) || !defined(ORVO_GITHUB_WEB_HOST) || !defined(ORVO_GITHUB_CLIENT_ID)
#error "The build sets ORVO_GITHUB_API_HOST, ORVO_GITHUB_WEB_HOST and ORVO_GITHUB_CLIENT_ID."
#endif

namespace Orvo::Domain::AccountMapping {

const QUrl& gitHubApiBase()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QUrl url(QStringLiteral("https://" ORVO_GITHUB_API_HOST "/"));
    return url;
}

const QUrl& gitHubWebOrigin()
{
    static const QUrl url(QStringLiteral("https://" ORVO_GITHUB_WEB_HOST "/"));
    return url;
}

const QString& gitHubClientId()
{
    static const QString id = QStringLiteral(ORVO_GITHUB_CLIENT_ID);
    return id;
}

QUrl gitLabApiBase(QStringView instance)
{
    QStringView base = instance;
    // However many "/" the instance ends with, exactly one remains after the next step. Resolving
    // "api/v4/" replaces what follows the last "/", so "/git" without it would lose "git".
    while (base.endsWith(u'/'))
        base.chop(1);
    const auto url = AbsoluteUri::parse(base.toString() + u'/');
    if (!url || !AccountEndpoints::isClean(*url))
        throw ArgumentException(
            QStringLiteral("GitLab requires an HTTPS instance URL without credentials, query or fragment."));
    return url->resolved(QUrl(QStringLiteral("api/v4/")));
}

} // namespace Orvo::Domain::AccountMapping

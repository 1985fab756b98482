/*
 * Gathers repositories from numbered pages, letting the caller's map function drop those that
 * cannot be used. Two counts are kept apart: entries received steer the paging and the final
 * check, while mapped entries form the result. The loop stops at the first page that is not full
 * or at the page limit.
 */
#include "Infrastructure/Accounts/Providers/ProviderRepositoryPages.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"

namespace Orvo::Infrastructure {

ProviderRepositoryPages::ProviderRepositoryPages(const ProviderHttpClient& http)
    : http_(http)
{
}

Domain::RemoteRepositoryList ProviderRepositoryPages::read(const QUrl& apiBase, const QString& token,
    const std::function<QString(int page)>& pagePath,
    const std::function<std::optional<Domain::RemoteRepository>(const ProviderRepository&)>& map,
    const Domain::CancellationToken& cancellation) const
{
    Domain::RemoteRepositoryList list;
    // Counts entries before mapping, so that an account with no repositories can be told from one
    // whose repositories were all refused.
    qsizetype listed = 0;
    bool more = true;
    for (int page = 1; page <= pageCount && more; ++page) {
        const ProviderRequest request = http_.request("GET", apiBase.resolved(QUrl(pagePath(page))), token);
        const QList<ProviderRepository> entries
            = http_
                  .json<QList<ProviderRepository>>(request, ProviderJson::repositories,
                      QStringLiteral("The provider returned an unreadable repository list."), cancellation,
                      ProviderHttpClient::repositoryPageLimit)
                  .value_or(QList<ProviderRepository>());
        listed += entries.size();
        for (const ProviderRepository& entry : entries) {
            if (auto repository = map(entry))
                list.repositories.append(std::move(*repository));
        }
        // With exactly 200 repositories, page 2 is full, so page 3 is requested, comes back empty
        // and ends the loop.
        more = entries.size() >= pageSize;
    }
    // An empty listing is a valid result and returns an empty list; only a listing that lost all
    // its entries in mapping throws.
    if (listed > 0 && list.repositories.isEmpty())
        throw Domain::AccountException(
            QStringLiteral("The provider listed repositories, but none has an HTTPS clone address Orvo can use."),
            QString());
    // Still true only if the last allowed page was full. Exactly 1000 entries therefore also
    // report the limit, as nothing beyond page 10 is requested.
    list.reachedLimit = more;
    return list;
}

} // namespace Orvo::Infrastructure

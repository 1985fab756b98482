/*
 * Collects publish owners by requesting numbered pages and passing each entry through a filter the
 * caller supplies. The caller also supplies the page paths and the failure sentences, so the
 * paging loop itself is independent of the provider. The static owner function builds an entry
 * from an id and a name for such filters.
 */
#include "Infrastructure/Accounts/Providers/ProviderOwnerReader.h"

#include "Domain/Naming/PlainNames.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"

namespace Orvo::Infrastructure {

ProviderOwnerReader::ProviderOwnerReader(const ProviderHttpClient& http)
    : http_(http)
{
}

QList<Domain::PublishOwner> ProviderOwnerReader::read(const QUrl& apiBase, const QString& token,
    const std::function<QString(int page)>& pagePath, const ProviderFailureMapper& failures,
    const std::function<std::optional<Domain::PublishOwner>(const ProviderOwner&)>& owner,
    const Domain::CancellationToken& cancellation) const
{
    QList<Domain::PublishOwner> owners;
    for (int page = 1; owners.size() < ownerLimit; ++page) {
        const ProviderRequest request = http_.request("GET", apiBase.resolved(QUrl(pagePath(page))), token);
        // An answer without a value counts as an empty page, which is shorter than pageSize and so
        // ends the loop.
        const QList<ProviderOwner> entries
            = http_
                  .json<QList<ProviderOwner>>(request, ProviderJson::owners,
                      QStringLiteral("The provider returned an unreadable organization list."), cancellation,
                      ProviderHttpClient::ownerPageLimit, failures)
                  .value_or(QList<ProviderOwner>());
        for (const ProviderOwner& entry : entries) {
            // The limit counts kept owners and can fall inside a page: with 150 kept, a page of
            // 100 usable entries adds only its first 50.
            if (owners.size() >= ownerLimit)
                break;
            if (auto kept = owner(entry))
                owners.append(std::move(*kept));
        }
        // Compares the entries received, not those kept, so a full page with refused entries still
        // leads to the next one.
        if (entries.size() < pageSize)
            break;
    }
    return owners;
}

std::optional<Domain::PublishOwner> ProviderOwnerReader::owner(
    const std::optional<QString>& id, const std::optional<QString>& display)
{
    // Trimming serves only the blank test; the id is stored as it came.
    if (!id || id->trimmed().isEmpty() || !Domain::PlainNames::isValid(display, 300))
        return std::nullopt;
    return Domain::PublishOwner { .id = *id, .display = *display, .isAccount = false };
}

} // namespace Orvo::Infrastructure

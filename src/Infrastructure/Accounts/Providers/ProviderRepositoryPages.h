#pragma once

#include "Domain/Catalog/RemoteRepository.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"
#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// Reads the repository list page by page, one after another: 100 a page, at most 10 pages. A failed page fails
// the whole list.
class ProviderRepositoryPages {
public:
    static constexpr int pageSize = 100;
    static constexpr int pageCount = 10;

    explicit ProviderRepositoryPages(const ProviderHttpClient& http);

    // The kept repositories in the order listed; ReachedLimit when all 10 pages came back full. Fails with "The
    // provider listed repositories, but none has an HTTPS clone address Orvo can use." when entries came but none
    // mapped.
    Domain::RemoteRepositoryList read(const QUrl& apiBase, const QString& token,
        const std::function<QString(int page)>& pagePath,
        const std::function<std::optional<Domain::RemoteRepository>(const ProviderRepository&)>& map,
        const Domain::CancellationToken& cancellation) const;

private:
    const ProviderHttpClient& http_;
};

} // namespace Orvo::Infrastructure

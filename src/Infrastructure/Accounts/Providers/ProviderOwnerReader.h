#pragma once

#include "Domain/Publish/PublishOwner.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Accounts/Providers/ProviderHttpClient.h"
#include "Infrastructure/Accounts/Providers/ProviderRecords.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// Reads the owners a repository can be created under, page by page, up to 200; the account's own user is not
// among them.
class ProviderOwnerReader {
public:
    static constexpr int pageSize = 100;
    static constexpr int ownerLimit = 200;

    explicit ProviderOwnerReader(const ProviderHttpClient& http);

    QList<Domain::PublishOwner> read(const QUrl& apiBase, const QString& token,
        const std::function<QString(int page)>& pagePath, const ProviderFailureMapper& failures,
        const std::function<std::optional<Domain::PublishOwner>(const ProviderOwner&)>& owner,
        const Domain::CancellationToken& cancellation) const;

    // None when the id is blank or the name unusable (limit 300).
    static std::optional<Domain::PublishOwner> owner(
        const std::optional<QString>& id, const std::optional<QString>& display);

private:
    const ProviderHttpClient& http_;
};

} // namespace Orvo::Infrastructure

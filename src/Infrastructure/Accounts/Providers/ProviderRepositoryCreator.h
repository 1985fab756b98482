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

// What a provider sends to create a repository: the path relative to the API base and the body.
struct CreationRequest {
    QString path;
    RepositoryCreation body;

    bool operator==(const CreationRequest& other) const = default;
};

// Creates a repository under the account or an owner and reads back its addresses.
class ProviderRepositoryCreator {
public:
    explicit ProviderRepositoryCreator(const ProviderHttpClient& http);

    // The name is trimmed and must be a valid repository name; build may refuse the owner before anything is sent.
    Domain::RemoteRepository create(const QUrl& apiBase, const QString& token, const QString& name,
        const QString& providerName, const std::function<CreationRequest(const QString& name)>& build,
        const QString& deniedSentence,
        const std::function<std::optional<Domain::RemoteRepository>(const ProviderRepository&)>& map,
        const Domain::CancellationToken& cancellation) const;

    // The sentence of a refused creation, or none where the default sentences apply.
    static std::optional<QString> refusal(const QString& providerName, int status, const QString& deniedSentence);

private:
    const ProviderHttpClient& http_;
};

} // namespace Orvo::Infrastructure

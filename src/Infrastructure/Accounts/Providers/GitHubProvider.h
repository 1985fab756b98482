/*
 * Declares the GitHub implementation of the provider interface. The instance methods take the
 * address and token with each call and the class stores neither, so one object can serve several
 * accounts. The static functions turn single GitHub records into domain values and are handed to
 * the shared readers as callbacks.
 */
#pragma once

#include "Infrastructure/Accounts/Providers/IRepositoryProvider.h"
#include "Infrastructure/Accounts/Providers/ProviderReaders.h"

#include <QStringView>

namespace Orvo::Infrastructure {

// GitHub's REST interface.
class GitHubProvider final : public IRepositoryProvider {
public:
    explicit GitHubProvider(ProviderReaders readers);

    ProviderUser identity(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const override;
    Domain::RemoteRepositoryList repositories(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const override;
    QList<Domain::PublishOwner> owners(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const override;
    // Without an ownerId the repository goes to the account's own namespace; otherwise ownerId is
    // an organisation's login and has to pass validOwner.
    Domain::RemoteRepository createRepository(const QUrl& apiBase, const QString& token,
        const std::optional<QString>& ownerId, const QString& name, bool isPrivate,
        const Domain::CancellationToken& cancellation) const override;

    static std::optional<Domain::RemoteRepository> map(const ProviderRepository& repository);
    // Nothing when the record has no login or one that validOwner refuses.
    static std::optional<Domain::PublishOwner> owner(const ProviderOwner& owner);
    // 1 to 100 ASCII letters, digits, "-", "." or "_".
    static bool validOwner(QStringView login);

private:
    ProviderReaders readers_;
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Infrastructure/Accounts/Providers/IRepositoryProvider.h"
#include "Infrastructure/Accounts/Providers/ProviderReaders.h"

#include <QStringView>

namespace Orvo::Infrastructure {

// GitLab's REST interface, on the public service or a self-managed server.
class GitLabProvider final : public IRepositoryProvider {
public:
    explicit GitLabProvider(ProviderReaders readers);

    ProviderUser identity(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const override;
    Domain::RemoteRepositoryList repositories(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const override;
    QList<Domain::PublishOwner> owners(
        const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const override;
    Domain::RemoteRepository createRepository(const QUrl& apiBase, const QString& token,
        const std::optional<QString>& ownerId, const QString& name, bool isPrivate,
        const Domain::CancellationToken& cancellation) const override;

    static std::optional<Domain::RemoteRepository> map(const ProviderRepository& repository);
    static std::optional<Domain::PublishOwner> owner(const ProviderOwner& owner);

    // The API base of the instance at the address the user typed; fails with "Enter the GitLab HTTPS address,
    // including its port and installation path if needed." for one that is not https or carries credentials, a
    // query or a fragment.
    static QUrl apiBase(QStringView instance);

private:
    ProviderReaders readers_;
};

} // namespace Orvo::Infrastructure

#include "Infrastructure/Accounts/Providers/GitLabProvider.h"

#include "Domain/Accounts/AccountMapping.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"

#include <QUrl>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::AccountException;

namespace {

QString gitLabPageNumber(int value)
{
    return QString::number(value);
}

// A group id: plain decimal digits that fit a 64-bit integer.
std::optional<qint64> groupId(const QString& text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

GitLabProvider::GitLabProvider(ProviderReaders readers)
    : readers_(readers)
{
}

ProviderUser GitLabProvider::identity(
    const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const
{
    return readers_.identity.read(
        apiBase, token, [](const ProviderIdentity& identity) { return identity.username; }, cancellation);
}

Domain::RemoteRepositoryList GitLabProvider::repositories(
    const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const
{
    return readers_.pages.read(
        apiBase, token,
        [](int page) {
            return QStringLiteral("projects?membership=true&per_page=")
                + gitLabPageNumber(ProviderRepositoryPages::pageSize)
                + QStringLiteral("&order_by=last_activity_at&sort=desc&page=") + gitLabPageNumber(page);
        },
        map, cancellation);
}

QList<Domain::PublishOwner> GitLabProvider::owners(
    const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const
{
    return readers_.owners.read(
        apiBase, token,
        [](int page) {
            return QStringLiteral("groups?min_access_level=30&per_page=")
                + gitLabPageNumber(ProviderOwnerReader::pageSize) + QStringLiteral("&order_by=path&sort=asc&page=")
                + gitLabPageNumber(page);
        },
        [](int status) -> std::optional<QString> {
            if (status != 403)
                return std::nullopt;
            return QStringLiteral(
                "Groups could not be listed: the token needs the api scope. You can still publish under your own "
                "account.");
        },
        owner, cancellation);
}

Domain::RemoteRepository GitLabProvider::createRepository(const QUrl& apiBase, const QString& token,
    const std::optional<QString>& ownerId, const QString& name, bool isPrivate,
    const Domain::CancellationToken& cancellation) const
{
    return readers_.creator.create(
        apiBase, token, name, QStringLiteral("GitLab"),
        [&](const QString& checked) {
            std::optional<qint64> group;
            if (ownerId) {
                group = groupId(*ownerId);
                if (!group)
                    throw AccountException(QStringLiteral("Choose a group from the list."), QString());
            }
            return CreationRequest { .path = QStringLiteral("projects"),
                .body = RepositoryCreation { .name = checked,
                    .path = checked,
                    .visibility = isPrivate ? QStringLiteral("private") : QStringLiteral("public"),
                    .namespaceId = group,
                    .initializeWithReadme = false } };
        },
        QStringLiteral("GitLab denied creating the project. The token needs the api scope; replace it in Settings."),
        map, cancellation);
}

std::optional<Domain::RemoteRepository> GitLabProvider::map(const ProviderRepository& repository)
{
    std::optional<bool> isPrivate;
    if (repository.visibility == u"private")
        isPrivate = true;
    else if (repository.visibility == u"public" || repository.visibility == u"internal")
        isPrivate = false;
    return ProviderRepositoryMapper::map(repository.pathWithNamespace, repository.httpUrlToRepo, repository.webUrl,
        repository.defaultBranch, isPrivate, repository.lastActivityAt);
}

std::optional<Domain::PublishOwner> GitLabProvider::owner(const ProviderOwner& owner)
{
    return ProviderOwnerReader::owner(
        owner.id ? std::optional<QString>(QString::number(*owner.id)) : std::nullopt, owner.fullPath);
}

QUrl GitLabProvider::apiBase(QStringView instance)
{
    try {
        return Domain::AccountMapping::gitLabApiBase(instance);
    } catch (const Domain::ArgumentException&) {
        throw AccountException(
            QStringLiteral("Enter the GitLab HTTPS address, including its port and installation path if needed."),
            QString());
    }
}

} // namespace Orvo::Infrastructure

/*
 * Supplies the GitHub-specific parts of four account operations: paths and queries, error
 * sentences and the mapping of records. The shared readers get these parts as functions, together
 * with the address, token and cancellation of the call. Owners are identified by login throughout,
 * so what the owner list yields can be passed back when a repository is created.
 */
#include "Infrastructure/Accounts/Providers/GitHubProvider.h"

#include "Domain/Accounts/AccountMapping.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"

#include <QUrl>

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::AccountException;

namespace {

QString gitHubPageNumber(int value)
{
    return QString::number(value);
}

} // namespace

GitHubProvider::GitHubProvider(ProviderReaders readers)
    : readers_(readers)
{
}

ProviderUser GitHubProvider::identity(
    const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const
{
    // The lambda tells the shared reader which field of a GitHub identity to use, here the login.
    return readers_.identity.read(
        apiBase, token, [](const ProviderIdentity& identity) { return identity.login; }, cancellation);
}

Domain::RemoteRepositoryList GitHubProvider::repositories(
    const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const
{
    return readers_.pages.read(
        apiBase, token,
        [](int page) {
            // The page size in the query is the reader's own constant, so the two cannot drift
            // apart. Page 2 gives "user/repos?per_page=", the page size, the sort and affiliation
            // filters and then "&page=2".
            return QStringLiteral("user/repos?per_page=") + gitHubPageNumber(ProviderRepositoryPages::pageSize)
                + QStringLiteral("&sort=pushed&affiliation=owner,collaborator,organization_member&page=")
                + gitHubPageNumber(page);
        },
        map, cancellation);
}

QList<Domain::PublishOwner> GitHubProvider::owners(
    const QUrl& apiBase, const QString& token, const Domain::CancellationToken& cancellation) const
{
    return readers_.owners.read(
        apiBase, token,
        [](int page) {
            // Uses the owner reader's page size, which is a separate constant from the one for
            // repositories.
            return QStringLiteral("user/orgs?per_page=") + gitHubPageNumber(ProviderOwnerReader::pageSize)
                + QStringLiteral("&page=") + gitHubPageNumber(page);
        },
        [](int status) -> std::optional<QString> {
            // Only a 403 gets a sentence of its own, since signing in again with organisation
            // access may cure it. For other statuses the function returns nothing and so offers no
            // special sentence.
            if (status != 403)
                return std::nullopt;
            return QStringLiteral(
                "Organizations could not be listed with this sign-in. Remove and add the GitHub account again in "
                "Settings to grant organization access, or publish under your own account.");
        },
        owner, cancellation);
}

Domain::RemoteRepository GitHubProvider::createRepository(const QUrl& apiBase, const QString& token,
    const std::optional<QString>& ownerId, const QString& name, bool isPrivate,
    const Domain::CancellationToken& cancellation) const
{
    return readers_.creator.create(
        apiBase, token, name, QStringLiteral("GitHub"),
        [&](const QString& checked) {
            QString path = QStringLiteral("user/repos");
            if (ownerId) {
                // Checked before the login becomes part of a path, so an unsuitable owner ends the
                // call with an exception instead of a request description.
                if (!validOwner(*ownerId))
                    throw AccountException(QStringLiteral("Choose an owner from the list."), QString());
                // The owner "my-org" gives "orgs/my-org/repos"; without an owner the path stays
                // "user/repos", the account's own namespace.
                path = QStringLiteral("orgs/") + QString::fromLatin1(QUrl::toPercentEncoding(*ownerId))
                    + QStringLiteral("/repos");
            }
            // With autoInit false, GitHub is asked for an empty repository without a first commit.
            return CreationRequest { .path = path,
                .body = RepositoryCreation { .name = checked, .isPrivate = isPrivate, .autoInit = false } };
        },
        QStringLiteral("GitHub denied creating the repository. Check your permissions for this owner and the "
                       "organization's OAuth app approval."),
        map, cancellation);
}

std::optional<Domain::RemoteRepository> GitHubProvider::map(const ProviderRepository& repository)
{
    // The time of the last push is preferred, in line with the list being sorted by push; the time
    // of the last update stands in when there is none.
    return ProviderRepositoryMapper::map(repository.fullName, repository.cloneUrl, repository.htmlUrl,
        repository.defaultBranch, repository.isPrivate,
        repository.pushedAt ? repository.pushedAt : repository.updatedAt);
}

std::optional<Domain::PublishOwner> GitHubProvider::owner(const ProviderOwner& owner)
{
    // Applies the same rule as createRepository, so a login that would be refused there is not
    // offered as an owner here.
    if (!owner.login || !validOwner(*owner.login))
        return std::nullopt;
    // The login is passed for both arguments, because the creation path is built from the login.
    return ProviderOwnerReader::owner(owner.login, owner.login);
}

bool GitHubProvider::validOwner(QStringView login)
{
    // The test for empty is needed, as all_of is true for an empty range.
    if (login.isEmpty() || login.size() > 100)
        return false;
    // Compares code units instead of using QChar's letter test, which would also accept letters
    // outside ASCII.
    return std::all_of(login.begin(), login.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-'
            || u == u'.' || u == u'_';
    });
}

} // namespace Orvo::Infrastructure

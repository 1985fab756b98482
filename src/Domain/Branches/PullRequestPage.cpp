/*
 * Works out the web page for opening a pull or merge request from a branch's upstream and the push
 * addresses of the remotes. An address is first reduced to a web host and project path, the host
 * then decides the provider, and the provider decides the form of the page address. Each step may
 * find nothing, which ends the search without a page.
 */
#include "Domain/Branches/PullRequestPage.h"

#include "Domain/Accounts/RemoteAddress.h"
#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

namespace {

const QString remotesPrefix = QStringLiteral("refs/remotes/");

// Encodes "/" as well, so "feature/x" becomes "feature%2Fx". Callers that need the slashes must
// split the text first.
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

PullRequestPage::Project PullRequestPage::project(QStringView address)
{
    QString host;
    QString port;
    QString path;
    const std::optional<QUrl> uri = AbsoluteUri::parse(address);
    if (uri && (uri->scheme() == QLatin1String("https") || uri->scheme() == QLatin1String("ssh"))) {
        host = uri->host(QUrl::FullyEncoded);
        // Only an https port is kept, since an ssh port belongs to the SSH server and says nothing
        // about the web address.
        if (uri->scheme() == QLatin1String("https")) {
            const int explicitPort = AbsoluteUri::explicitPort(*uri);
            if (explicitPort >= 0)
                port = QLatin1Char(':') + QString::number(explicitPort);
        }
        path = uri->path(QUrl::FullyEncoded);
    } else if (RemoteAddress::isScpLike(address)) {
        const qsizetype colon = address.indexOf(QLatin1Char(':'));
        const qsizetype at = address.left(colon).lastIndexOf(QLatin1Char('@'));
        host = address.mid(at + 1, colon - at - 1).toString();
        path = address.mid(colon + 1).toString();
    } else {
        return {};
    }

    // The alternative SSH hosts serve no project pages, so they are replaced by the web hosts.
    // Other hosts keep their spelling, as only the comparison is in lower case.
    const QString lowered = host.toLower();
    if (lowered == gitHubSshHost)
        host = gitHubHost;
    else if (lowered == gitLabSshHost)
        host = gitLabHost;

    const QString projectPath = RemoteAddress::projectPath(path);
    // A project path needs at least an owner and a name, so one without "/" counts as no project.
    if (!projectPath.contains(QLatin1Char('/')))
        return {};
    return Project { true, host, QStringLiteral("https://") + host + port + QLatin1Char('/') + projectPath };
}

std::optional<AccountProvider> PullRequestPage::providerAt(QStringView host)
{
    const QString lowered = host.toString().toLower();
    if (lowered == gitHubHost)
        return AccountProvider::GitHub;
    // A host that begins with "gitlab." is taken for a self-hosted GitLab. One under another name
    // gets no provider.
    if (lowered == gitLabHost || (lowered.size() >= 7 && lowered.startsWith(QLatin1String("gitlab."))))
        return AccountProvider::GitLab;
    return std::nullopt;
}

std::optional<AccountProvider> PullRequestPage::providerOf(QStringView address)
{
    const Project found = project(address);
    if (!found.found)
        return std::nullopt;
    return providerAt(found.host);
}

std::optional<PullRequestPage> PullRequestPage::forBranch(
    const BranchInfo& branch, const QList<RepositoryRemote>& remotes)
{
    if (!branch.upstream)
        return std::nullopt;
    const QString& upstream = *branch.upstream;

    const RepositoryRemote* remote = nullptr;
    for (const RepositoryRemote& candidate : remotes) {
        if (!upstream.startsWith(remotesPrefix + candidate.name + QLatin1Char('/')))
            continue;
        // Remote names may hold "/", so several can fit the same upstream; the longest one wins,
        // as in BranchCatalog::onItsRemote.
        if (!remote || candidate.name.size() > remote->name.size())
            remote = &candidate;
    }
    if (!remote)
        return std::nullopt;

    const Project found = project(remote->pushAddress);
    if (!found.found)
        return std::nullopt;
    // For "refs/remotes/origin/feature/x" this skips 13 + 6 + 1 = 20 characters and leaves
    // "feature/x".
    const QString source = upstream.mid(remotesPrefix.size() + remote->name.size() + 1);
    const std::optional<AccountProvider> provider = providerAt(found.host);
    if (!provider)
        return std::nullopt;

    QString page;
    if (*provider == AccountProvider::GitHub) {
        // The branch is part of the path here, so its slashes must stay and each segment is
        // encoded alone: "feature/a#1" gives "feature/a%231". In the GitLab query below it is one
        // value, "feature%2Fa%231".
        QStringList segments = source.split(QLatin1Char('/'));
        for (QString& segment : segments)
            segment = encoded(segment);
        page = found.webBase + QStringLiteral("/compare/") + segments.join(QLatin1Char('/'))
            + QStringLiteral("?expand=1");
    } else {
        page = found.webBase + QStringLiteral("/-/merge_requests/new?merge_request%5Bsource_branch%5D=")
            + encoded(source);
    }
    // The text is already percent-encoded, so it is parsed as such. Strict mode gives an invalid
    // address for malformed text instead of repairing it.
    return PullRequestPage { *provider, QUrl::fromEncoded(page.toUtf8(), QUrl::StrictMode) };
}

QString PullRequestPage::toString() const
{
    return RecordText(QStringLiteral("PullRequestPage"))
        .add("Provider", accountProviderName(provider))
        .add("Address", address.toString(QUrl::FullyEncoded))
        .text();
}

} // namespace Orvo::Domain

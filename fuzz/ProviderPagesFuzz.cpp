// The pages a provider answers when the repository list, the organisation (group) list or the identity is read:
// the first byte chooses GitHub or GitLab and the reader, the rest holds the answer bodies one after another,
// separated by NUL bytes (a page beyond the last is an empty list). Everything runs through the providers' own
// readers and the provider client, with the bodies answered in place of the network.
//
// Checked: a failure is one of the readers' own sentences; every kept repository has https clone and web addresses
// without user information; a listing says it reached the limit only after ten pages; at most 200 owners, each with
// an id and a usable name; an identity has a positive id and a usable user name.
#include "FuzzInput.h"

#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Naming/PlainNames.h"
#include "Infrastructure/Accounts/Providers/GitHubProvider.h"
#include "Infrastructure/Accounts/Providers/GitLabProvider.h"

#include <QStringList>

#include <memory>

namespace {

using namespace Orvo;
using namespace Orvo::Infrastructure;

const QStringList sentences = {
    QStringLiteral("The provider returned an unreadable repository list."),
    QStringLiteral("The provider returned an unreadable organization list."),
    QStringLiteral("The provider returned an unreadable identity response."),
    QStringLiteral("The provider listed repositories, but none has an HTTPS clone address Orvo can use."),
    QStringLiteral("The provider did not return a valid account identity."),
    QStringLiteral("The provider response is too large."),
};

void checkRepositories(const Domain::RemoteRepositoryList& list, int asked)
{
    if (list.reachedLimit && asked != ProviderRepositoryPages::pageCount)
        Fuzz::fail("a listing reached its limit before ten pages");
    for (const Domain::RemoteRepository& repository : list.repositories) {
        const std::optional<QUrl> clone = Domain::AbsoluteUri::parse(repository.cloneUrl);
        if (!clone || clone->scheme() != QLatin1String("https") || !clone->userInfo().isEmpty())
            Fuzz::fail("a repository kept an unusable clone address", repository.cloneUrl);
        const std::optional<QUrl> web
            = repository.webUrl ? Domain::AbsoluteUri::parse(*repository.webUrl) : std::optional<QUrl>();
        if (!web || web->scheme() != QLatin1String("https") || !web->userInfo().isEmpty())
            Fuzz::fail("a repository kept an unusable web address", repository.webUrl.value_or(QString()));
        if (repository.fullName.trimmed().isEmpty())
            Fuzz::fail("a repository kept a blank name");
    }
}

void checkOwners(const QList<Domain::PublishOwner>& owners)
{
    if (owners.size() > ProviderOwnerReader::ownerLimit)
        Fuzz::fail("more owners than the limit", QString::number(owners.size()));
    for (const Domain::PublishOwner& owner : owners) {
        if (owner.id.trimmed().isEmpty() || !Domain::PlainNames::isValid(owner.display, 300) || owner.isAccount)
            Fuzz::fail("an unusable owner was kept", owner.id + u' ' + owner.display);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QList<QByteArray> pages = Fuzz::bytes(data + 1, size - 1).split('\0');
    int asked = 0;
    const ProviderHttpClient http(
        ProviderTransport { .handler = [&](const HttpExchangeRequest&, const Domain::CancellationToken&) {
            const QByteArray body = asked < pages.size() ? pages.at(asked) : QByteArray("[]");
            ++asked;
            return HttpAnswer { .ending = HttpAnswer::Ending::Done, .status = 200, .body = body };
        } });
    const ProviderIdentityReader identity(http);
    const ProviderRepositoryPages repositoryPages(http);
    const ProviderOwnerReader owners(http);
    const ProviderRepositoryCreator creator(http);
    const ProviderReaders readers {
        .identity = identity, .pages = repositoryPages, .owners = owners, .creator = creator
    };
    std::unique_ptr<IRepositoryProvider> provider;
    QUrl apiBase;
    if (data[0] % 2 == 0) {
        provider = std::make_unique<GitHubProvider>(readers);
        apiBase = QUrl(QStringLiteral("https://api.github.com/"));
    } else {
        provider = std::make_unique<GitLabProvider>(readers);
        apiBase = QUrl(QStringLiteral("https://gitlab.example.com/api/v4/"));
    }
    const QString token = QStringLiteral("glpat-0123456789abcdef");
    const Domain::CancellationToken none = Domain::CancellationToken::none();
    try {
        switch (data[0] / 2 % 3) {
        case 0: checkRepositories(provider->repositories(apiBase, token, none), asked); break;
        case 1: checkOwners(provider->owners(apiBase, token, none)); break;
        default: {
            const ProviderUser user = provider->identity(apiBase, token, none);
            bool number = false;
            if (user.id.toLongLong(&number) <= 0 || !number || !Domain::PlainNames::isValid(user.userName, 200))
                Fuzz::fail("an unusable identity was accepted", user.id + u' ' + user.userName);
            break;
        }
        }
    } catch (const Domain::AccountException& failure) {
        if (!sentences.contains(failure.message()))
            Fuzz::fail("a provider answer failed with another sentence", failure.message());
    }
    return 0;
}

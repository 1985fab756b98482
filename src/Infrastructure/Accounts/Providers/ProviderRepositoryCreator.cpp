/*
 * Creates a remote repository with a single POST: the name is checked, the caller's build function
 * turns it into a path and body, and the caller's map function turns the answer into the stored
 * form. Failures surface as exceptions carrying a sentence for the user, with refusal choosing the
 * sentence for statuses that have a particular meaning here.
 */
#include "Infrastructure/Accounts/Providers/ProviderRepositoryCreator.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Errors/RepositoryException.h"
#include "Domain/Naming/PublishNames.h"
#include "Infrastructure/Accounts/Providers/ProviderJson.h"

namespace Orvo::Infrastructure {

ProviderRepositoryCreator::ProviderRepositoryCreator(const ProviderHttpClient& http)
    : http_(http)
{
}

Domain::RemoteRepository ProviderRepositoryCreator::create(const QUrl& apiBase, const QString& token,
    const QString& name, const QString& providerName, const std::function<CreationRequest(const QString& name)>& build,
    const QString& deniedSentence,
    const std::function<std::optional<Domain::RemoteRepository>(const ProviderRepository&)>& map,
    const Domain::CancellationToken& cancellation) const
{
    const QString checked = name.trimmed();
    // Validation sees the trimmed name, and the same text goes to build, so " demo " is checked
    // and sent as "demo".
    if (!Domain::PublishNames::isValid(checked))
        throw Domain::AccountException(Domain::PublishNames::allowedSentence(), QString());
    const CreationRequest creation = build(checked);
    ProviderRequest request = http_.request("POST", apiBase.resolved(QUrl(creation.path)), token);
    request.setBody(ProviderJson::creation(creation.body), "application/json");
    // The request changes state at the provider, so an unreadable answer does not prove that
    // nothing was created. That is why the sentence asks the user to look at the website before
    // trying again.
    const auto answer = http_.json<ProviderRepository>(request, ProviderJson::repository,
        providerName
            + QStringLiteral(
                " returned an unreadable response. Check whether the repository exists on the website before "
                "retrying."),
        cancellation, ProviderHttpClient::creationLimit,
        [&](int status) { return refusal(providerName, status, deniedSentence); });
    // A missing answer and one that map refuses end the same way. The POST has been answered by
    // then, so the repository may exist although this throws.
    std::optional<Domain::RemoteRepository> created = answer ? map(*answer) : std::nullopt;
    if (!created)
        throw Domain::AccountException(Domain::ProviderText::addressUnreadable(providerName), QString());
    return *created;
}

std::optional<QString> ProviderRepositoryCreator::refusal(
    const QString& providerName, int status, const QString& deniedSentence)
{
    // These three statuses share one sentence naming both likely causes, since the status alone
    // does not tell a taken name from a forbidden one.
    if (status == 400 || status == 409 || status == 422)
        return providerName
            + QStringLiteral(
                " did not accept the repository. A repository with this name may already exist for this owner, or "
                "the name is not allowed there.");
    if (status == 403)
        return deniedSentence;
    if (status == 404)
        return QStringLiteral("The owner was not found or is not accessible with this account. Choose another owner.");
    // Other statuses, such as 401 or 500, get no sentence of their own here.
    return std::nullopt;
}

} // namespace Orvo::Infrastructure

/*
 * Converts the loose repository fields of a provider into the one form the system stores. The full
 * name and the clone address decide whether there is a result at all; a bad web address or default
 * branch only costs that field its value. Both addresses pass the same HTTPS check before they are
 * stored.
 */
#include "Infrastructure/Accounts/Providers/ProviderRepositoryMapper.h"

#include "Domain/Accounts/RemoteAddress.h"
#include "Domain/Common/AbsoluteUri.h"
#include "Domain/Naming/PlainNames.h"

namespace Orvo::Infrastructure::ProviderRepositoryMapper {

namespace {

constexpr qsizetype fullNameLimit = 300;
constexpr qsizetype branchLimit = 512;

} // namespace

QUrl withoutGitSuffix(const QUrl& address)
{
    QString text = Domain::AbsoluteUri::text(address);
    if (!text.endsWith(u".git", Qt::CaseInsensitive))
        return address;
    // Four is the length of ".git": a path ending in team/app.GIT becomes team/app. If the
    // shortened text no longer parses, the address is returned unchanged.
    text.chop(4);
    return Domain::AbsoluteUri::parse(text).value_or(address);
}

std::optional<Domain::RemoteRepository> map(const std::optional<QString>& fullName,
    const std::optional<QString>& cloneText, const std::optional<QString>& webText,
    const std::optional<QString>& defaultBranch, std::optional<bool> isPrivate,
    const std::optional<Domain::PreciseDateTime>& updatedAt)
{
    if (!Domain::PlainNames::isValid(fullName, fullNameLimit) || !cloneText)
        return std::nullopt;
    const auto clone = Domain::RemoteAddress::httpsWithoutCredentials(*cloneText);
    if (!clone)
        return std::nullopt;
    std::optional<QUrl> web;
    if (webText)
        web = Domain::RemoteAddress::httpsWithoutCredentials(*webText);
    // Covers both a missing web address and one the check refused. The clone address is known to
    // be good at this point, so web is set whenever it is dereferenced below.
    if (!web)
        web = withoutGitSuffix(*clone);
    return Domain::RemoteRepository { .fullName = *fullName,
        .cloneUrl = Domain::AbsoluteUri::text(*clone),
        .webUrl = Domain::AbsoluteUri::text(*web),
        .defaultBranch = Domain::PlainNames::isValid(defaultBranch, branchLimit) ? defaultBranch : std::nullopt,
        .isPrivate = isPrivate,
        .updatedAt = updatedAt };
}

} // namespace Orvo::Infrastructure::ProviderRepositoryMapper

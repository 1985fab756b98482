/*
 * Turns git's prompt text into an address and a kind, then compares that address with the origin
 * and user the broker serves. Text that does not fit the expected form exactly gives no prompt at
 * all.
 */
#include "Infrastructure/Accounts/Credentials/CredentialPrompt.h"

#include "Domain/Common/AbsoluteUri.h"

namespace Orvo::Infrastructure {

namespace {

const QString usernamePrefix = QStringLiteral("Username for '");
const QString passwordPrefix = QStringLiteral("Password for '");
const QString promptEnd = QStringLiteral("': ");

} // namespace

QString CredentialPrompt::repository() const
{
    return destination.path(QUrl::FullyEncoded);
}

std::optional<CredentialPrompt> CredentialPrompt::parse(const QString& prompt)
{
    const bool isPassword = prompt.startsWith(passwordPrefix);
    if (!isPassword && !prompt.startsWith(usernamePrefix))
        return std::nullopt;
    // Both prefixes are 14 characters long, so one offset serves either kind.
    const qsizetype start = usernamePrefix.size();
    // The length test stops the prefix and the ending from sharing a quote: "Password for ': " has
    // 16 characters, one short of 14 + 3, and would leave an address of length -1.
    if (prompt.size() < start + promptEnd.size() || !prompt.endsWith(promptEnd))
        return std::nullopt;
    const std::optional<QUrl> address
        = Domain::AbsoluteUri::parse(QStringView(prompt).mid(start, prompt.size() - start - promptEnd.size()));
    if (!address || address->scheme() != QLatin1String("https") || address->hasQuery() || address->hasFragment())
        return std::nullopt;
    return CredentialPrompt { .destination = *address, .isPassword = isPassword };
}

bool CredentialPrompt::matches(const QUrl& origin, const QString& userName) const
{
    if (Domain::AbsoluteUri::asciiHost(destination).compare(Domain::AbsoluteUri::asciiHost(origin), Qt::CaseInsensitive)
        != 0)
        return false;
    if (Domain::AbsoluteUri::port(destination) != Domain::AbsoluteUri::port(origin))
        return false;
    const QString originPath = origin.path(QUrl::FullyEncoded);
    const QString path = repository();
    // An origin path "/team/" accepts "/team/app", while "/team" accepts only itself and not
    // "/team-b".
    if (originPath.endsWith(u'/') ? !path.startsWith(originPath) : path != originPath)
        return false;
    // The whole user information is compared, so an address that also carries a password after a
    // colon does not match a plain name.
    if (isPassword)
        return QUrl::fromPercentEncoding(destination.userInfo(QUrl::FullyEncoded).toUtf8()) == userName;
    return destination.userInfo(QUrl::FullyEncoded).isEmpty();
}

} // namespace Orvo::Infrastructure

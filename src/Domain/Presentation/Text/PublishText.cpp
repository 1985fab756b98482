#include "Domain/Presentation/Text/PublishText.h"

namespace Orvo::Domain::PublishText {

namespace {

QString providerOf(const AccountInfo& account)
{
    return account.provider == AccountProvider::GitLab ? QStringLiteral("GitLab") : QStringLiteral("GitHub");
}

} // namespace

QString repositoryMissing(const AccountRepository& repository)
{
    return repository.name + QStringLiteral(" was not found on ") + providerOf(repository.account);
}

QString createsMissing(const AccountRepository& repository, const QString& branch)
{
    return QStringLiteral("Orvo creates ") + repository.account.userName + QLatin1Char('/') + repository.name
        + QStringLiteral(" as a private repository with your ") + providerOf(repository.account)
        + QStringLiteral(" account, then pushes ") + branch + QLatin1Char('.');
}

} // namespace Orvo::Domain::PublishText

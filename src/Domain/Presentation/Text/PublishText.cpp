/*
 * Words what publishing a branch is about to do: which repository is missing, what would be
 * created and where the push goes. Account details come from the AccountRepository passed in.
 */
#include "Domain/Presentation/Text/PublishText.h"

namespace Orvo::Domain::PublishText {

namespace {

// Any provider other than GitLab is named GitHub, so a new provider needs its own case here.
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

QString targetSummary(const std::optional<QString>& branch, const std::optional<QString>& remote,
    const std::optional<QString>& targetBranch)
{
    // Resolved first because it is used twice: as the branch being pushed and as the default
    // target. With "main", "origin" and target "trunk" the text reads "Orvo will push main to
    // origin/trunk".
    const QString current = branch.value_or(QStringLiteral("the current branch"));
    return QLatin1String("Orvo will push ") + current + QLatin1String(" to ")
        + remote.value_or(QStringLiteral("the remote")) + u'/' + targetBranch.value_or(current)
        + QLatin1String(" and set it as the upstream.");
}

} // namespace Orvo::Domain::PublishText

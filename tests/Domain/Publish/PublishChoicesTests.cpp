#include "Domain/Publish/PublishAccounts.h"
#include "Domain/Publish/PublishOwners.h"
#include "Domain/Publish/PublishTargets.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

AccountInfo account(AccountProvider provider, const char* user)
{
    return AccountInfo { .id = QStringLiteral("account-") + QString::fromUtf8(user),
        .provider = provider,
        .providerUserId = "1",
        .userName = QString::fromUtf8(user),
        .apiBaseUri = QUrl("https://api.example.com"),
        .transportOrigin = QUrl("https://example.com"),
        .isPersistent = true,
        .verifiedAt = QDateTime() };
}

BranchInfo remoteBranch(std::optional<QString> remote, std::optional<QString> nameOnRemote)
{
    BranchInfo branch;
    branch.name = remote.value_or(QString()) + QLatin1Char('/') + nameOnRemote.value_or(QString());
    branch.isRemote = true;
    branch.remote = std::move(remote);
    branch.nameOnRemote = std::move(nameOnRemote);
    return branch;
}

TEST(PublishAccountsTest, PrefersGitHubUnlessOnlyGitLabIsSignedIn)
{
    const AccountInfo hub = account(AccountProvider::GitHub, "hub");
    const AccountInfo lab = account(AccountProvider::GitLab, "lab");
    EXPECT_EQ(PublishAccounts::defaultProvider({}), AccountProvider::GitHub);
    EXPECT_EQ(PublishAccounts::defaultProvider({ lab }), AccountProvider::GitLab);
    EXPECT_EQ(PublishAccounts::defaultProvider({ lab, hub }), AccountProvider::GitHub);
    EXPECT_TRUE(PublishAccounts::has({ lab }, AccountProvider::GitLab));
    EXPECT_FALSE(PublishAccounts::has({ lab }, AccountProvider::GitHub));
}

TEST(PublishOwnersTest, AccountUserFirstThenOrganisations)
{
    const QList<PublishOwner> own = PublishOwners::forAccount(account(AccountProvider::GitHub, "me"));
    EXPECT_EQ(own, QList<PublishOwner>({ PublishOwner { .id = "me", .display = "me", .isAccount = true } }));
    EXPECT_TRUE(PublishOwners::forAccount(std::nullopt).isEmpty());
    EXPECT_EQ(own.first().toString(), "me");

    const PublishOwner zeta { .id = "z", .display = "Zeta", .isAccount = false };
    const PublishOwner alpha { .id = "a", .display = "alpha", .isAccount = false };
    const PublishOwner duplicate { .id = "a", .display = "Another", .isAccount = false };
    const PublishOwner nameless { .id = "", .display = "Nameless", .isAccount = false };
    const PublishOwner user { .id = "me", .display = "me", .isAccount = true };
    EXPECT_EQ(PublishOwners::with(own, { zeta, alpha, duplicate, nameless, user }),
        QList<PublishOwner>({ PublishOwner { .id = "me", .display = "me", .isAccount = true }, alpha, zeta }));
    EXPECT_TRUE(PublishOwners::with({}, { zeta, alpha }).isEmpty());
    EXPECT_TRUE(PublishOwners::isOrganization(zeta));
    EXPECT_FALSE(PublishOwners::isOrganization(nameless));
    EXPECT_FALSE(PublishOwners::isOrganization(user));
}

TEST(PublishTargetsTest, IndexesNamesPerRemote)
{
    const QMap<QString, QStringList> index = PublishTargets::index({ remoteBranch(QString("origin"), QString("main")),
        remoteBranch(QString("origin"), QString("Beta")), remoteBranch(QString("origin"), QString("alpha")),
        remoteBranch(QString("origin"), QString("main")), remoteBranch(QString("origin"), std::nullopt),
        remoteBranch(std::nullopt, QString("lost")), remoteBranch(QString("fork"), QString("x")) });
    EXPECT_EQ(index.value("origin"), QStringList({ "alpha", "Beta", "main" }));
    EXPECT_EQ(index.value("fork"), QStringList({ "x" }));
    EXPECT_EQ(index.size(), 2);
}

TEST(PublishTargetsTest, TheBranchComesFirstAndIsNotRepeated)
{
    const QMap<QString, QStringList> index = { { "origin", { "alpha", "main" } } };
    EXPECT_EQ(PublishTargets::forRemote(index, QString("origin"), QString("main")),
        QList<PublishTarget>({ PublishTarget { .name = "main", .remote = "origin", .isNew = false },
            PublishTarget { .name = "alpha", .remote = "origin", .isNew = false } }));
    EXPECT_EQ(PublishTargets::forRemote(index, QString("origin"), QString("topic")),
        QList<PublishTarget>({ PublishTarget { .name = "topic", .remote = "origin", .isNew = true },
            PublishTarget { .name = "alpha", .remote = "origin", .isNew = false },
            PublishTarget { .name = "main", .remote = "origin", .isNew = false } }));
    EXPECT_EQ(PublishTargets::forRemote(index, QString("fork"), QString("main")),
        QList<PublishTarget>({ PublishTarget { .name = "main", .remote = "fork", .isNew = true } }));
    EXPECT_TRUE(PublishTargets::forRemote(index, std::nullopt, QString("main")).isEmpty());
    EXPECT_TRUE(PublishTargets::forRemote(index, QString("origin"), std::nullopt).isEmpty());
}

} // namespace

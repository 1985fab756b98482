/*
 * Pins the rules for accounts: how an id is derived, which instance URLs, remote addresses,
 * account records and tokens are accepted, and how an address leads to a repository of the
 * account's own user. The tests share no state; they take their accounts from AccountSamples and
 * check return values or the message of a thrown exception. Ids from AccountIdentity are also fed
 * into the validator cases, so a change in that derivation shows up there as well. Longer rule
 * sets are tables walked by one loop, and a new rule is usually best added as a row.
 */
#include "Domain/Accounts/AccountEndpoints.h"
#include "Domain/Accounts/AccountInfoValidator.h"
#include "Domain/Accounts/AccountRepository.h"
#include "Domain/Accounts/RemoteAddress.h"
#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/RepositoryException.h"
#include "Support/AccountSamples.h"
#include "Support/Edited.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

TEST(AccountIdentityTest, StableIdIsTheHashOfProviderApiAndUser)
{
    // The URL from AccountMapping and the same URL written out must give one id, so the id depends
    // on the address text and not on where the QUrl came from.
    const QString id
        = AccountIdentity::stableId(AccountProvider::GitHub, AccountMapping::gitHubApiBase(), QStringLiteral("123"));
    EXPECT_EQ(id,
        AccountIdentity::stableId(
            AccountProvider::GitHub, QUrl(QStringLiteral("https://api.github.com/")), QStringLiteral("123")));
    // SHA-256 of "GitHub\nhttps://api.github.com/\n123".
    EXPECT_EQ(id,
        QStringLiteral("account-")
            + QString::fromLatin1(QCryptographicHash::hash(
                QByteArrayLiteral("GitHub\nhttps://api.github.com/\n123"), QCryptographicHash::Sha256)
                                      .toHex()));
    // The prefix "account-" has 8 characters and a SHA-256 digest in hex has 64, so an id is 72
    // characters long.
    EXPECT_EQ(id.size(), 8 + 64);
    // From here on, one input at a time is changed: first the API base, then the provider, then
    // the user id. Each change must give a different id, or two separate accounts would be stored
    // under the same one.
    EXPECT_NE(id,
        AccountIdentity::stableId(
            AccountProvider::GitHub, QUrl(QStringLiteral("https://api.github.com/v2/")), QStringLiteral("123")));
    EXPECT_NE(
        id, AccountIdentity::stableId(AccountProvider::GitLab, AccountMapping::gitHubApiBase(), QStringLiteral("123")));
    EXPECT_NE(id,
        AccountIdentity::stableId(AccountProvider::GitHub, AccountMapping::gitHubApiBase(), QStringLiteral("1234")));
}

TEST(AccountMappingTest, GitLabApiBase)
{
    // Trailing slashes are dropped before api/v4/ is appended, however many there are, while a
    // port and a path prefix survive. An instance at /gitlab/ on port 8443 therefore gets
    // /gitlab/api/v4/ on that same port.
    const struct {
        QString instance;
        QString expected;
    } accepted[] = {
        { QStringLiteral("https://gitlab.example"), QStringLiteral("https://gitlab.example/api/v4/") },
        { QStringLiteral("https://gitlab.example///"), QStringLiteral("https://gitlab.example/api/v4/") },
        { QStringLiteral("https://example.com/gitlab"), QStringLiteral("https://example.com/gitlab/api/v4/") },
        { QStringLiteral("https://example.com:8443/gitlab/"),
            QStringLiteral("https://example.com:8443/gitlab/api/v4/") },
    };
    for (const auto& entry : accepted)
        EXPECT_EQ(AccountMapping::gitLabApiBase(entry.instance).toString(), entry.expected);

    // In order: plain HTTP, a user with and without a password, a query, a fragment, a missing
    // scheme, an empty string, a missing host, a space in the host and a control character in the
    // path.
    const QString refused[] = {
        QStringLiteral("http://gitlab.example"),
        QStringLiteral("https://me:pw@gitlab.example"),
        QStringLiteral("https://me@gitlab.example"),
        QStringLiteral("https://gitlab.example/?x=1"),
        QStringLiteral("https://gitlab.example/#x"),
        QStringLiteral("gitlab.example"),
        QString(),
        QStringLiteral("https://"),
        QStringLiteral("https://gitlab example"),
        QStringLiteral("https://gitlab.example/\x01"),
    };
    for (const QString& instance : refused) {
        // ADD_FAILURE is reached only if the call returns, so an instance that is wrongly accepted
        // is reported with its text. An exception of another type is not caught here and fails the
        // test through GoogleTest.
        try {
            AccountMapping::gitLabApiBase(instance);
            ADD_FAILURE() << instance.toStdString();
        } catch (const ArgumentException& error) {
            // The ten refusals share one message, so the wording has to cover all of the reasons
            // at once.
            EXPECT_EQ(error.message(),
                QStringLiteral("GitLab requires an HTTPS instance URL without credentials, query or fragment."));
        }
    }
}

TEST(AccountEndpointsTest, MatchesAddressesUnderTheOrigin)
{
    // The base path carries no trailing slash, which makes it an empty string and not "/" for an
    // origin at the root of its host.
    const AccountInfo account = AccountSamples::gitLab(QStringLiteral("https://example.com/git"));
    EXPECT_EQ(AccountEndpoints::basePath(account), QStringLiteral("/git"));
    EXPECT_EQ(AccountEndpoints::basePath(AccountSamples::gitHub()), QString());
    // Scheme, host and effective port must agree; the case of the host is ignored and 443 counts
    // as the HTTPS default. The path must equal the base path or continue it after a slash, so
    // /git and /git/owner/repo match while /gitx does not. The row with ".." begins with /git/ as
    // text but leads to /other/repo, so a plain prefix comparison on the raw text would get it
    // wrong. User info, a query or a fragment rules an address out even under the right path.
    const struct {
        const char* address;
        bool expected;
    } cases[] = {
        { "https://example.com/git/owner/repo", true },
        { "https://EXAMPLE.com/git/owner/repo", true },
        { "https://example.com:443/git/owner/repo", true },
        { "https://example.com/git", true },
        { "https://example.com/gitx/owner/repo", false },
        { "https://example.com/other/repo", false },
        { "https://example.com/git/../other/repo", false },
        { "https://example.com:8443/git/owner/repo", false },
        { "http://example.com/git/owner/repo", false },
        { "https://me@example.com/git/owner/repo", false },
        { "https://example.com/git/owner/repo?x", false },
        { "https://example.com/git/owner/repo#x", false },
        { "https://example.org/git/owner/repo", false },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(AccountEndpoints::matches(QUrl(QString::fromLatin1(entry.address)), account), entry.expected)
            << entry.address;
    // With an empty base path, an address that has no path at all still matches.
    EXPECT_TRUE(AccountEndpoints::matches(QUrl(QStringLiteral("https://github.com")), AccountSamples::gitHub()));
    // isClean needs an absolute address: a bare path and a default-constructed QUrl both fail.
    EXPECT_FALSE(AccountEndpoints::isClean(QUrl(QStringLiteral("/relative"))));
    EXPECT_FALSE(AccountEndpoints::isClean(QUrl()));
}

TEST(AccountInfoValidatorTest, Valid)
{
    const AccountInfo hub = AccountSamples::gitHub();
    const AccountInfo lab = AccountSamples::gitLab(QStringLiteral("https://example.com/gitlab"));
    EXPECT_TRUE(AccountInfoValidator::valid(hub));
    EXPECT_TRUE(AccountInfoValidator::valid(lab));
    // Only isPersistent differs from the valid sample, so the refusal can come from nothing but
    // that flag.
    AccountInfo forThisRun = hub;
    forThisRun.isPersistent = false;
    EXPECT_FALSE(AccountInfoValidator::valid(forThisRun));
    // Replaces just the user name in a copy of the valid GitHub account, which keeps the other
    // fields from causing a refusal in the name cases.
    const auto named
        = [&hub](const QString& userName) { return edited(hub, [&](auto& copy) { copy.userName = userName; }); };
    // A name must hold more than blanks, contain no line break and be at most 200 characters long:
    // 200 times "a" passes and 201 fails.
    EXPECT_FALSE(AccountInfoValidator::valid(named(QStringLiteral("  "))));
    EXPECT_FALSE(AccountInfoValidator::valid(named(QStringLiteral("a\nb"))));
    EXPECT_FALSE(AccountInfoValidator::valid(named(QString(201, u'a'))));
    EXPECT_TRUE(AccountInfoValidator::valid(named(QString(200, u'a'))));
    EXPECT_FALSE(AccountInfoValidator::valid(AccountInfo {}));

    // Takes the user id, name, flag and times from an existing account and everything else from
    // the caller. Cases that change the provider or API base also recompute the id with stableId;
    // with the old id they would be refused for the mismatch and would not reach the rule they are
    // meant to test.
    const auto rebuilt = [](const AccountInfo& from, const QString& id, AccountProvider provider, const QUrl& api,
                             const QUrl& origin) {
        return AccountInfo { .id = id,
            .provider = provider,
            .providerUserId = from.providerUserId,
            .userName = from.userName,
            .apiBaseUri = api,
            .transportOrigin = origin,
            .isPersistent = from.isPersistent,
            .verifiedAt = from.verifiedAt,
            .expiresAt = from.expiresAt };
    };
    // An id that does not belong to the account.
    EXPECT_FALSE(AccountInfoValidator::valid(rebuilt(hub, lab.id, hub.provider, hub.apiBaseUri, hub.transportOrigin)));
    // An undefined provider.
    const auto undefined = static_cast<AccountProvider>(7);
    EXPECT_FALSE(AccountInfoValidator::valid(
        rebuilt(hub, AccountIdentity::stableId(undefined, hub.apiBaseUri, hub.providerUserId), undefined,
            hub.apiBaseUri, hub.transportOrigin)));
    // A GitHub account on other addresses.
    const QUrl otherApi(QStringLiteral("https://api.example.com/"));
    EXPECT_FALSE(AccountInfoValidator::valid(
        rebuilt(hub, AccountIdentity::stableId(AccountProvider::GitHub, otherApi, hub.providerUserId),
            AccountProvider::GitHub, otherApi, hub.transportOrigin)));
    // The id and API base stay as they were and only the transport origin moves, which shows that
    // the origin is checked separately from the id.
    EXPECT_FALSE(AccountInfoValidator::valid(
        rebuilt(hub, hub.id, hub.provider, hub.apiBaseUri, QUrl(QStringLiteral("https://example.com/")))));
    // A GitLab account whose API base is not its origin's.
    const QUrl wrongApi(QStringLiteral("https://example.com/api/v4/"));
    // The sample's origin has the path /gitlab, so its API base belongs under /gitlab/api/v4/.
    // This one leaves the prefix out while its id is recomputed to fit.
    EXPECT_FALSE(AccountInfoValidator::valid(
        rebuilt(lab, AccountIdentity::stableId(AccountProvider::GitLab, wrongApi, lab.providerUserId),
            AccountProvider::GitLab, wrongApi, lab.transportOrigin)));
    // Addresses that are not clean.
    const QUrl plain(QStringLiteral("http://example.com/gitlab/"));
    EXPECT_FALSE(AccountInfoValidator::valid(rebuilt(lab, lab.id, lab.provider, lab.apiBaseUri, plain)));
}

TEST(RemoteAddressTest, Forms)
{
    // https() ignores surrounding spaces and tolerates credentials, but needs the https scheme and
    // a host. httpsWithoutCredentials() additionally refuses user info, even a name without a
    // password.
    EXPECT_TRUE(RemoteAddress::https(u"https://example.com/o/r").has_value());
    EXPECT_TRUE(RemoteAddress::https(u" https://me:pw@example.com/o/r ").has_value());
    EXPECT_FALSE(RemoteAddress::https(u"http://example.com/o/r").has_value());
    EXPECT_FALSE(RemoteAddress::https(u"https:///o/r").has_value());
    EXPECT_FALSE(RemoteAddress::https(u"git@example.com:o/r").has_value());
    EXPECT_FALSE(RemoteAddress::httpsWithoutCredentials(u"https://me@example.com/o/r").has_value());
    EXPECT_TRUE(RemoteAddress::httpsWithoutCredentials(u"https://example.com/o/r").has_value());

    const struct {
        const char16_t* text;
        bool scpLike;
        bool ssh;
    } cases[] = {
        { u"host:owner/repo.git", true, true },
        { u"git@host:owner/repo.git", true, true },
        { u"C:\\src", false, false },
        { u"dir/host:repo", false, false },
        { u"dir\\host:repo", false, false },
        { u"https://host/x:y", false, false },
        { u"SSH://git@host/o/r", false, true },
        { u"ssh://", false, true },
        { u"ssh:/", true, true },
        { u"ab:", true, true },
        { u"", false, false },
        { u"no-colon", false, false },
    };
    for (const auto& entry : cases) {
        const QString text = QString::fromUtf16(entry.text);
        EXPECT_EQ(RemoteAddress::isScpLike(text), entry.scpLike) << text.toStdString();
        EXPECT_EQ(RemoteAddress::isSsh(text), entry.ssh) << text.toStdString();
    }
}

TEST(RemoteAddressTest, ProjectPath)
{
    // Outer slashes have to go before the suffix, since in "/owner/repo.git/" the last slash hides
    // ".git". The suffix is matched with its case, so "a.GIT" stays whole, and a bare ".git" or
    // only slashes leave an empty path.
    EXPECT_EQ(RemoteAddress::projectPath(u"/owner/repo.git/"), QStringLiteral("owner/repo"));
    EXPECT_EQ(RemoteAddress::projectPath(u".git"), QString());
    EXPECT_EQ(RemoteAddress::projectPath(u"a.GIT"), QStringLiteral("a.GIT"));
    EXPECT_EQ(RemoteAddress::projectPath(u"///"), QString());
    EXPECT_EQ(RemoteAddress::projectPath(u"owner/repo"), QStringLiteral("owner/repo"));
}

TEST(AccountRepositoryTest, AtFindsTheUsersOwnRepository)
{
    // The stored name is "OctoCat" while the addresses say "octocat", and below "dev" is met by
    // "DEV", so the owner is compared without regard to case.
    const AccountInfo hub = AccountSamples::gitHub(QStringLiteral("OctoCat"));
    const AccountInfo lab = AccountSamples::gitLab(QStringLiteral("https://example.com/git"), QStringLiteral("dev"));
    const QList<AccountInfo> accounts = { lab, hub };
    // After the base path exactly an owner and a repository name must remain, and the owner must
    // be the account's user. An organization's repository, a nested group, a missing name and a
    // name that is empty once ".git" is removed therefore all give no result.
    const struct {
        const char* address;
        std::optional<AccountRepository> expected;
    } cases[] = {
        { "https://github.com/octocat/app.git", AccountRepository { .account = hub, .name = QStringLiteral("app") } },
        { "https://github.com/octocat/app/", AccountRepository { .account = hub, .name = QStringLiteral("app") } },
        { "https://example.com/git/DEV/tool", AccountRepository { .account = lab, .name = QStringLiteral("tool") } },
        { "https://github.com/some-org/app", std::nullopt },
        { "https://example.com/git/dev/group/tool", std::nullopt },
        { "https://example.com/dev/tool", std::nullopt },
        { "https://me@github.com/octocat/app", std::nullopt },
        { "git@github.com:octocat/app.git", std::nullopt },
        { "https://github.com/octocat", std::nullopt },
        { "https://github.com/octocat/.git", std::nullopt },
        { "not an address", std::nullopt },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(AccountRepository::at(QString::fromLatin1(entry.address), accounts), entry.expected) << entry.address;
    // This address would match the GitLab account, but under() looks only at the one account it is
    // given.
    EXPECT_EQ(AccountRepository::under(QUrl(QStringLiteral("https://example.com/git/dev/tool")), hub), std::nullopt);
}

TEST(TokenValidationTest, Tokens)
{
    // A token has 1 to 1024 characters from "!" to "~", that is printable ASCII without the space.
    // Both ends of the range and both sides of the length limit are covered here.
    EXPECT_TRUE(TokenValidation::isValid(QString(1024, u'!')));
    EXPECT_FALSE(TokenValidation::isValid(QString(1025, u'a')));
    EXPECT_FALSE(TokenValidation::isValid(QString()));
    EXPECT_FALSE(TokenValidation::isValid(QStringLiteral("ab cd")));
    EXPECT_FALSE(TokenValidation::isValid(QStringLiteral("abc\n")));
    EXPECT_FALSE(TokenValidation::isValid(QString::fromUtf16(u"t\u00F6ken")));
    EXPECT_TRUE(TokenValidation::isValid(QStringLiteral("ghp_~!")));
    // The byte overload keeps the same limits, so DEL and the bytes of a UTF-8 umlaut are refused.
    EXPECT_TRUE(TokenValidation::isValid(QByteArray(1024, '~')));
    EXPECT_FALSE(TokenValidation::isValid(QByteArray(1025, '~')));
    EXPECT_FALSE(TokenValidation::isValid(QByteArray("ab\x7f")));
    EXPECT_FALSE(TokenValidation::isValid(QByteArray("ab\xc3\xa4")));
    // The explicit length keeps the bytes after the NUL. Without it the array would end at "a",
    // which is a valid token.
    EXPECT_FALSE(TokenValidation::isValid(QByteArray("a\0b", 3)));
    EXPECT_FALSE(TokenValidation::isValid(QByteArray()));

    EXPECT_NO_THROW(TokenValidation::validate(QStringLiteral("glpat-abc")));
    // An absent token and a malformed one fail alike. The fixed message and the empty details
    // ensure that no part of the rejected token travels with the exception.
    for (const std::optional<QString>& token :
        { std::optional<QString>(), std::optional<QString>(QStringLiteral("a b")) }) {
        try {
            TokenValidation::validate(token);
            ADD_FAILURE();
        } catch (const AccountException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Enter a valid access token without spaces or line breaks."));
            EXPECT_TRUE(error.details().isEmpty());
        }
    }
}

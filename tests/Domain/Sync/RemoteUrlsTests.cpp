#include "Domain/Sync/RemoteUrls.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(RemoteUrlsTest, NormalizeGivesOneFormPerRepository)
{
    const struct {
        QString address;
        QString expected;
    } cases[] = {
        { QStringLiteral("https://Example.com/Owner/Name.git"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("ssh://git@example.com/Owner/Name.git"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("git@example.com:Owner/Name.git"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("  https://example.com/owner/name/  "), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("https://user:secret@example.com/owner/name?x=1#top"),
            QStringLiteral("example.com/owner/name") },
        { QStringLiteral("ssh://git@example.com:22/owner/name.git"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("https://example.com:443/owner/name"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("https://example.com:8443/owner/name"), QStringLiteral("example.com:8443/owner/name") },
        { QStringLiteral("http://example.com:80/owner/name"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("ssh://git@example.com:2222/owner/name"), QStringLiteral("example.com:2222/owner/name") },
        { QString::fromUtf16(u"https://b\u00FCcher.example/o/r"), QStringLiteral("xn--bcher-kva.example/o/r") },
        { QStringLiteral("https://example.com/a/../owner/name"), QStringLiteral("example.com/owner/name") },
        { QStringLiteral("C:\\Work\\Repo\\"), QStringLiteral("c:/work/repo") },
        { QStringLiteral("/srv/git/Project.git/"), QStringLiteral("srv/git/project") },
        { QStringLiteral("host:owner/repo"), QStringLiteral("host:owner/repo") },
        { QStringLiteral("a@b@host:owner/repo.git"), QStringLiteral("host/owner/repo") },
        { QStringLiteral("https://example.com/a b"), QStringLiteral("https://example.com/a b") },
        { QStringLiteral(".git"), QString() },
        { QStringLiteral("x.GIT"), QStringLiteral("x") },
        { QStringLiteral("   "), QString() },
        { QString(), QString() },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(RemoteUrls::normalize(entry.address), entry.expected) << entry.address.toStdString();
    EXPECT_EQ(RemoteUrls::normalize(std::optional<QString>()), QString());
}

TEST(RemoteUrlsTest, OwnerAndName)
{
    EXPECT_EQ(RemoteUrls::owner(u"https://example.com/owner/name.git"), QStringLiteral("owner"));
    EXPECT_EQ(RemoteUrls::name(u"https://example.com/owner/name.git"), QStringLiteral("name"));
    EXPECT_EQ(RemoteUrls::owner(u"git@example.com:group/sub/name.git"), QStringLiteral("sub"));
    EXPECT_EQ(RemoteUrls::owner(u"https://example.com/name"), std::nullopt);
    EXPECT_EQ(RemoteUrls::name(u"https://example.com/name"), QStringLiteral("name"));
    EXPECT_EQ(RemoteUrls::name(u"https://example.com/"), std::nullopt);
    EXPECT_EQ(RemoteUrls::name(u""), std::nullopt);
}

TEST(RemoteUrlsTest, Credentials)
{
    const struct {
        QString address;
        bool has;
        QString without;
    } cases[] = {
        { QStringLiteral("https://user:secret@example.com/o/r.git"), true,
            QStringLiteral("https://user@example.com/o/r.git") },
        { QStringLiteral("  https://user:secret@example.com/o/r  "), true,
            QStringLiteral("https://user@example.com/o/r") },
        { QStringLiteral("https://ghp_abcdef@example.com/o/r"), true, QStringLiteral("https://example.com/o/r") },
        { QStringLiteral("https://glpat-abcdef:x-oauth@example.com/o/r"), true,
            QStringLiteral("https://example.com/o/r") },
        { QStringLiteral("https://github_pat_11AB@example.com/o/r"), true, QStringLiteral("https://example.com/o/r") },
        { QStringLiteral("https://:secret@example.com/o/r"), true, QStringLiteral("https://example.com/o/r") },
        { QStringLiteral("https://user:@example.com/o/r"), true, QStringLiteral("https://user@example.com/o/r") },
        { QStringLiteral("https://a:b@c:d@example.com/o"), true, QStringLiteral("https://a@example.com/o") },
        { QStringLiteral("https://user@example.com/o/r"), false, QStringLiteral("https://user@example.com/o/r") },
        { QStringLiteral("https://example.com/o/r?token=a:b@c"), true,
            QStringLiteral("https://example.com/o/r?token=a@c") },
        // A repeated scheme or an extra slash moves the user information out of the authority.
        { QStringLiteral("https://https://user:S3CRET@host/o/r.git"), true,
            QStringLiteral("https://https://user@host/o/r.git") },
        { QStringLiteral("https:///user:S3CRET@host/o/r.git"), true, QStringLiteral("https:///user@host/o/r.git") },
        { QStringLiteral("ssh://ssh://git:S3CRET@host/o"), true, QStringLiteral("ssh://ssh://git@host/o") },
        { QStringLiteral("git+https:///user:S3CRET@host/o"), true, QStringLiteral("git+https:///user@host/o") },
        { QStringLiteral("HTTPS://HTTPS://User:S3CRET@Host/o"), true, QStringLiteral("HTTPS://HTTPS://User@Host/o") },
        { QStringLiteral("https://https://ghp_S3CRET@host/o"), true, QStringLiteral("https://https://host/o") },
        { QStringLiteral("x:https://user:S3CRET@host/o"), true, QStringLiteral("x:https://user@host/o") },
        { QStringLiteral("user:S3CRET@https://host/o"), true, QStringLiteral("user@https://host/o") },
        // Percent-encoded ":" and "@", and user information with several of them.
        { QStringLiteral("https://user%3aS3CRET@host/o"), true, QStringLiteral("https://user@host/o") },
        { QStringLiteral("https:///user:S3CRET%40host/o"), true, QStringLiteral("https:///user%40host/o") },
        { QStringLiteral("https://user:S3%40CRET@host/o"), true, QStringLiteral("https://user@host/o") },
        { QStringLiteral("https:///us@er:S3:CR@ET@host/o"), true, QStringLiteral("https:///us@er@host/o") },
        { QStringLiteral("https://host/~me@work/r"), false, QStringLiteral("https://host/~me@work/r") },
        { QStringLiteral("git:secret@example.com:o/r"), false, QStringLiteral("git:secret@example.com:o/r") },
        { QStringLiteral("git@example.com:o/r"), false, QStringLiteral("git@example.com:o/r") },
        { QStringLiteral("/srv/user:pw@x/repo"), false, QStringLiteral("/srv/user:pw@x/repo") },
        { QStringLiteral("https://u:p@h\\x@example.com/o"), true, QStringLiteral("https://u@example.com/o") },
        { QStringLiteral("ssh://git:pw@example.com/o/r"), true, QStringLiteral("ssh://git@example.com/o/r") },
        { QStringLiteral("https://user:pw@exa mple.com/o"), true, QStringLiteral("https://user@exa mple.com/o") },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(RemoteUrls::hasCredentials(entry.address), entry.has) << entry.address.toStdString();
        EXPECT_EQ(RemoteUrls::withoutCredentials(entry.address), entry.without) << entry.address.toStdString();
        EXPECT_FALSE(RemoteUrls::hasCredentials(RemoteUrls::withoutCredentials(entry.address)))
            << entry.address.toStdString();
    }
    EXPECT_EQ(RemoteUrls::tokenPrefixes().size(), 14);
}

TEST(RemoteUrlsTest, ValidAddress)
{
    const struct {
        QString address;
        bool expected;
    } cases[] = {
        { QStringLiteral("https://example.com/o/r.git"), true },
        { QStringLiteral("  git@example.com:o/r.git  "), true },
        { QStringLiteral("/srv/git/repo"), true },
        { QStringLiteral("https://example.com/a b"), false },
        { QStringLiteral("-uhttps://x"), false },
        { QStringLiteral(" --upload-pack=touch /tmp/x"), false },
        { QStringLiteral("https://x/\nfoo"), false },
        { QStringLiteral("ext::sh -c touch% /tmp/pwned"), false },
        { QStringLiteral("ext::evil"), false },
        { QStringLiteral("EXT::evil"), false },
        { QStringLiteral("fd::3"), false },
        { QStringLiteral("  fd::3,4"), false },
        { QStringLiteral("https://example.com/ext::x"), true },
        { QString(), false },
        { QString(2048, u'a'), true },
        { QString(2049, u'a'), false },
        { QStringLiteral("a") + QChar(0) + QStringLiteral("b"), false },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(RemoteUrls::isValidAddress(entry.address), entry.expected) << entry.address.toStdString();
    EXPECT_FALSE(RemoteUrls::isValidAddress(std::optional<QString>()));
}

TEST(RemoteUrlsTest, HostileInputNeverBreaksTheRules)
{
    const QString inputs[] = {
        QString(100000, u'/'),
        QString(50000, u'@') + u':' + QString(50000, u':'),
        QStringLiteral("https://") + QString(5000, u'@'),
        QStringLiteral("https://[::1"),
        QStringLiteral("https://%zz/"),
        QStringLiteral("://"),
        QStringLiteral("@:"),
        QStringLiteral("\x01\x02://\x03@\x04:"),
        QString(3, QChar(0)),
        QString::fromUtf16(u"https://\xD800@h/"),
    };
    for (const QString& input : inputs) {
        RemoteUrls::normalize(input);
        RemoteUrls::owner(input);
        RemoteUrls::name(input);
        EXPECT_FALSE(RemoteUrls::hasCredentials(RemoteUrls::withoutCredentials(input)));
        RemoteUrls::isValidAddress(input);
    }
}

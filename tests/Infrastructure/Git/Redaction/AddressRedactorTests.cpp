#include "Infrastructure/Git/Redaction/AddressRedactor.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;

TEST(AddressRedactorTest, ShowsAddressesWithoutUserInformationQueryOrFragment)
{
    const QString hidden = QStringLiteral("Address hidden (invalid URL)");
    const struct {
        QString address;
        QString expected;
    } cases[] = {
        // URLs keep scheme, host, non-default port and path.
        { QStringLiteral("https://user:pw@host/o/r.git"), QStringLiteral("https://host/o/r.git") },
        { QStringLiteral("https://user:pw@host:8443/o/r.git?x=1#y"), QStringLiteral("https://host:8443/o/r.git") },
        { QStringLiteral("https://:pw@host/o"), QStringLiteral("https://host/o") },
        { QStringLiteral("https://host:443/o"), QStringLiteral("https://host/o") },
        { QStringLiteral("http://host:80/o"), QStringLiteral("http://host/o") },
        { QStringLiteral("http://host:443/o"), QStringLiteral("http://host:443/o") },
        { QStringLiteral("ssh://git@host:22/o/r.git"), QStringLiteral("ssh://host/o/r.git") },
        { QStringLiteral("ssh://git@host:2222/o/r.git"), QStringLiteral("ssh://host:2222/o/r.git") },
        { QStringLiteral("git://host:9418/r"), QStringLiteral("git://host/r") },
        { QStringLiteral("http://u:p@[::1]:8080/r"), QStringLiteral("http://[::1]:8080/r") },
        { QStringLiteral("file:///srv/repo.git"), QStringLiteral("file:///srv/repo.git") },
        { QStringLiteral("https://host/a b"), QStringLiteral("https://host/a%20b") },
        { QStringLiteral("HTTPS://Host/R"), QStringLiteral("https://host/R") },
        // A password holding "@" goes with the rest of the user information.
        { QStringLiteral("https://user:p@ss@host/x"), QStringLiteral("https://host/x") },
        { QStringLiteral("https://us@er:S3:CR@ET@host/o"), QStringLiteral("https://host/o") },
        // A repeated scheme or an extra slash puts the user information into the path: it goes all the same.
        { QStringLiteral("https://https://user:S3CRET@host/o/r.git"), QStringLiteral("https://https//host/o/r.git") },
        { QStringLiteral("https:///user:S3CRET@host/o/r.git"), QStringLiteral("https:///host/o/r.git") },
        { QStringLiteral("https:////user:S3CRET@host/o"), QStringLiteral("https:////host/o") },
        { QStringLiteral("ssh://ssh://git:S3CRET@host/o/r.git"), QStringLiteral("ssh://ssh//host/o/r.git") },
        { QStringLiteral("git+https:///user:S3CRET@host/o/r.git"), QStringLiteral("git+https:///host/o/r.git") },
        { QStringLiteral("HTTPS://HTTPS://User:S3CRET@Host/o"), QStringLiteral("https://https//Host/o") },
        { QStringLiteral("https://https://user%3AS3CRET@host/o"), QStringLiteral("https://https//host/o") },
        { QStringLiteral("https://https://ghp_S3CRET@host/o"), QStringLiteral("https://https//host/o") },
        { QStringLiteral("https://host//user:S3CRET@host/o"), QStringLiteral("https://host//host/o") },
        { QStringLiteral("user:S3CRET@https://host/o"), QStringLiteral("https://host/o") },
        { QStringLiteral("https://https%3A%2F%2Fuser:S3CRET@host/o"), QStringLiteral("https://host/o") },
        { QStringLiteral("https://user:S3%40CRET%3A@host/o"), QStringLiteral("https://host/o") },
        { QStringLiteral("https://user:S3?CR#ET@host/o"), QStringLiteral("https://host/o") },
        { QStringLiteral("https:///user:S3CRET%40host/o"), QStringLiteral("https:///host/o") },
        // A user name alone in the path is no secret.
        { QStringLiteral("https://host/~me@work/r"), QStringLiteral("https://host/~me@work/r") },
        // URLs that do not parse are never shown.
        { QStringLiteral("https://exa mple.com/x"), hidden },
        { QStringLiteral("https://host:99999/x"), hidden },
        { QStringLiteral("http://u:p@[bad/x"), hidden },
        { QStringLiteral("://user:pw@host/x"), hidden },
        { QStringLiteral("1https://user:pw@host/x"), hidden },
        // scp-like addresses and local paths.
        { QStringLiteral("user@host:o/r.git"), QStringLiteral("host:o/r.git") },
        { QStringLiteral("user:pw@host:o/r.git"), QStringLiteral("host:o/r.git") },
        { QStringLiteral("a@b@host:o/r.git"), QStringLiteral("host:o/r.git") },
        { QStringLiteral("host:o/r.git"), QStringLiteral("host:o/r.git") },
        { QStringLiteral("user@host/o:r"), QStringLiteral("user@host/o:r") },
        { QStringLiteral("user@host"), QStringLiteral("user@host") },
        { QStringLiteral("/srv/git/a@b:c"), QStringLiteral("/srv/git/a@b:c") },
        { QStringLiteral("../u@h:x"), QStringLiteral("../u@h:x") },
        { QStringLiteral("C:\\repos\\x@y:z"), QStringLiteral("C:\\repos\\x@y:z") },
        { QStringLiteral("u@h:x\\y@z:w"), QStringLiteral("h:x\\y@z:w") },
        { QStringLiteral("user@host:o/r.git?token=abc#frag"), QStringLiteral("host:o/r.git") },
        { QStringLiteral("/srv/r#1?x"), QStringLiteral("/srv/r") },
        { QStringLiteral("repo\r\nname"), QStringLiteral("repo  name") },
        { QString(), QString() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddressRedactor::redact(c.address), c.expected) << c.address.toStdString();
}

TEST(AddressRedactorTest, NeverFailsOnHostileAddresses)
{
    const QString inputs[] = {
        QString(QChar(0xD800)) + QStringLiteral("://u:p@h/x"),
        QStringLiteral("https://u:p@h/") + QChar(0xDC00),
        QStringLiteral("https://h/") + QString(3, QChar(0)),
        QStringLiteral("https://") + QString(1000000, u'a'),
        QString(1000000, u'@') + u':',
        QStringLiteral("://"),
    };
    for (const QString& input : inputs) {
        QString shown;
        EXPECT_NO_THROW(shown = AddressRedactor::redact(input));
        EXPECT_FALSE(shown.contains(QStringLiteral("u:p")));
    }
}

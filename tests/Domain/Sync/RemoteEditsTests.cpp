#include "Domain/Sync/RemoteEdits.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

RepositorySnapshot snapshotWith(const QStringList& names)
{
    QList<RepositoryRemote> remotes;
    for (const QString& name : names)
        remotes.append(RepositoryRemote { .name = name,
            .fetchAddress = QStringLiteral("https://example.com/") + name,
            .pushAddress = QStringLiteral("https://example.com/") + name });
    return RepositorySnapshot { .remotes = remotes };
}

const QString gone = QStringLiteral("That remote is no longer in this repository. Refresh and try again.");

} // namespace

TEST(RemoteEditsTest, UrlError)
{
    const struct {
        QString address;
        QString expected;
    } cases[] = {
        { QStringLiteral("  "), QStringLiteral("Enter the remote's URL or path.") },
        { QStringLiteral("https://example.com/a b"),
            QStringLiteral("Enter a URL or path without spaces, line breaks or a leading '-'.") },
        { QStringLiteral("--upload-pack=x"),
            QStringLiteral("Enter a URL or path without spaces, line breaks or a leading '-'.") },
        { QStringLiteral("ext::sh"),
            QStringLiteral(
                "Git's ext:: and fd:: transports run commands and are not supported. Enter a URL or path.") },
        { QStringLiteral("https://me:pw@example.com/o/r"),
            QString::fromUtf16(u"Remove the password or token from the URL and add the account in Settings \u2192 "
                               u"Integrations instead.") },
        { QStringLiteral(" https://example.com/o/r "), QString() },
        { QStringLiteral("https://me@example.com/o/r"), QString() },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(RemoteEdits::urlError(entry.address), entry.expected) << entry.address.toStdString();
}

TEST(RemoteEditsTest, AddEditAndRemove)
{
    const RepositorySnapshot snapshot = snapshotWith({ QStringLiteral("origin"), QStringLiteral("fork") });
    EXPECT_EQ(RemoteEdits::addError(snapshot, u"Origin", u"https://example.com/o/r"),
        QStringLiteral("A remote named origin already exists. Choose another name."));
    EXPECT_EQ(RemoteEdits::addError(snapshot, u"upstream", u""), QStringLiteral("Enter the remote's URL or path."));
    EXPECT_EQ(RemoteEdits::addError(snapshot, u"upstream", u"https://example.com/o/r"), QString());

    EXPECT_EQ(RemoteEdits::editError(snapshot, QStringLiteral("origin"), u"origin", std::nullopt), QString());
    EXPECT_EQ(RemoteEdits::editError(snapshot, QStringLiteral("Origin"), u"Origin", std::nullopt), gone);
    EXPECT_EQ(RemoteEdits::editError(snapshot, QStringLiteral("origin"), u"fork/x", std::nullopt),
        QStringLiteral("Remote fork would share its remote-tracking branches with this name. Choose another name."));
    EXPECT_EQ(RemoteEdits::editError(snapshot, QStringLiteral("origin"), u"origin/x", std::nullopt), QString());
    EXPECT_EQ(RemoteEdits::editError(snapshot, QStringLiteral("origin"), u"main", QStringLiteral("-x")),
        QStringLiteral("Enter a URL or path without spaces, line breaks or a leading '-'."));
    EXPECT_EQ(RemoteEdits::editError(snapshot, QStringLiteral("missing"), u"x", QStringLiteral("https://e/x")), gone);

    EXPECT_EQ(RemoteEdits::removeError(snapshot, QStringLiteral("fork")), QString());
    EXPECT_EQ(RemoteEdits::removeError(snapshot, QStringLiteral("FORK")), gone);
    EXPECT_EQ(RemoteEdits::removeError(RepositorySnapshot {}, QStringLiteral("origin")), gone);
}

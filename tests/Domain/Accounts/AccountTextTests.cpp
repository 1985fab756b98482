/*
 * Fixes the exact sentences shown for accounts, the credential store, device login and failures. A
 * helper builds an account around a given origin, and the tests compare complete strings,
 * including separators and punctuation. Enum values outside the known states are covered too, so
 * each lookup has a defined last answer.
 */
#include "Domain/Accounts/AccountText.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Only the origin varies. The id and API base are fixed and do not follow from it, so these
// accounts suit text checks and not the validator.
AccountInfo account(const QString& origin)
{
    return AccountInfo { .id = QStringLiteral("account-x"),
        .provider = AccountProvider::GitLab,
        .providerUserId = QStringLiteral("1"),
        .userName = QStringLiteral("dev"),
        .apiBaseUri = QUrl(QStringLiteral("https://example.com/api/v4/")),
        .transportOrigin = QUrl(origin),
        .isPersistent = true,
        .verifiedAt = QDateTime(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC) };
}

} // namespace

TEST(AccountTextTest, DisplayKeepsSchemeHostAndPort)
{
    // Path, credentials, query and fragment are left out of the display, which keeps a password in
    // the origin off the screen. A port is shown unless it is the scheme's default, so 8443 stays
    // and 443 disappears, and an IPv6 host keeps its brackets. An empty origin still yields the
    // name and separator, with a trailing space.
    const struct {
        QString origin;
        QString expected;
    } cases[] = {
        { QStringLiteral("https://example.com:8443/gitlab/"),
            QString::fromUtf16(u"dev \u00B7 https://example.com:8443") },
        { QStringLiteral("https://example.com/"), QString::fromUtf16(u"dev \u00B7 https://example.com") },
        { QStringLiteral("https://example.com:443/x"), QString::fromUtf16(u"dev \u00B7 https://example.com") },
        { QStringLiteral("https://me:pw@example.com/x?q#f"), QString::fromUtf16(u"dev \u00B7 https://example.com") },
        { QStringLiteral("https://[::1]:8080/"), QString::fromUtf16(u"dev \u00B7 https://[::1]:8080") },
        { QString(), QString::fromUtf16(u"dev \u00B7 ") },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(AccountText::display(account(entry.origin)), entry.expected) << entry.origin.toStdString();
        // The member function must agree with AccountText for every row.
        EXPECT_EQ(account(entry.origin).display(), entry.expected);
    }
}

TEST(AccountTextTest, Sentences)
{
    const AccountInfo info = account(QStringLiteral("https://example.com/"));
    EXPECT_EQ(AccountText::remoteUsesOnlyMatch(info),
        QString::fromUtf16(u"Using dev \u00B7 https://example.com, the only account matching this remote. Pick "
                           u"another choice below to change it."));
    EXPECT_EQ(AccountText::connected(info),
        QStringLiteral("Connected as dev. Repository permissions are checked when you sync."));
    EXPECT_EQ(AccountText::verified(info),
        QStringLiteral("API identity verified for dev. Git access depends on repository and organization "
                       "permissions."));
}

TEST(AccountTextTest, VaultAndDeviceLogin)
{
    // Shared by two states: a store that holds secrets only in memory is described to the user in
    // the same words as one that is unavailable.
    const QString unavailable = QString::fromUtf16(
        u"Credential store unavailable \u00B7 retry after unlocking, or explicitly choose a session-only account.");
    EXPECT_EQ(AccountText::vault(SecretStoreStatus::Available),
        QStringLiteral("Credentials are saved locally in your OS credential store."));
    EXPECT_EQ(AccountText::vault(SecretStoreStatus::Locked),
        QString::fromUtf16(u"Credential store locked \u00B7 unlock it in your system keyring, then retry."));
    EXPECT_EQ(AccountText::vault(SecretStoreStatus::Unavailable), unavailable);
    EXPECT_EQ(AccountText::vault(SecretStoreStatus::MemoryOnly), unavailable);

    EXPECT_EQ(AccountText::deviceLogin(DeviceLoginState::RequestingCode),
        QString::fromUtf16(u"Requesting a GitHub sign-in code\u2026"));
    EXPECT_EQ(AccountText::deviceLogin(DeviceLoginState::Waiting),
        QString::fromUtf16(u"Enter this code in your browser and approve access. Waiting for GitHub\u2026"));
    EXPECT_EQ(AccountText::deviceLogin(DeviceLoginState::SlowedDown),
        QStringLiteral("GitHub requested a longer wait. Keep the browser open to complete sign-in."));
    EXPECT_EQ(AccountText::deviceLogin(DeviceLoginState::Verifying),
        QString::fromUtf16(u"Verifying the GitHub account identity\u2026"));
}

TEST(AccountTextTest, UnknownStatesTakeTheLastSentence)
{
    // The expected side calls the same function with a known state, so rewording a sentence does
    // not break this test, but changing the fallback does.
    EXPECT_EQ(
        AccountText::vault(static_cast<SecretStoreStatus>(42)), AccountText::vault(SecretStoreStatus::Unavailable));
    EXPECT_EQ(AccountText::deviceLogin(static_cast<DeviceLoginState>(42)),
        AccountText::deviceLogin(DeviceLoginState::Verifying));
}

TEST(AccountTextTest, FailureSentences)
{
    // The rows hold finished results, because the functions take different arguments and could not
    // be called from one loop. For answer(), an empty detail ends the sentence with a full stop,
    // while a given detail follows a colon with no stop added.
    const struct {
        QString actual;
        QString expected;
    } cases[] = {
        { AccountFailureText::tooMany(100),
            QStringLiteral("Orvo supports up to 100 accounts. Remove an unused account before adding another.") },
        { ProviderText::addressUnreadable(QStringLiteral("GitLab")),
            QStringLiteral("GitLab created the repository but returned an unreadable address. Find it on the website "
                           "and use its URL as an existing remote.") },
        { SignInText::answer(400, QString()), QStringLiteral("GitHub answered 400.") },
        { SignInText::answer(400, QStringLiteral("bad request")), QStringLiteral("GitHub answered 400: bad request") },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.actual, entry.expected);
}

/*
 * Checks how account tokens are stored, read back and renewed. TokenVault writes a saved account's
 * token as JSON to the secret store under the account id, and keeps a temporary account's token in
 * memory. On top of it, TokenRefreshPolicy hands a token back as it is, or renews it under a lock,
 * stores it marked as awaiting an identity check, asks the provider whose it is, then clears the
 * mark and reports the changed account. The fixture replaces clock, provider and account update
 * with callbacks, but the lock is a real file lock. AccountRegistry, tested last, merges temporary
 * and saved accounts.
 */
#include "Infrastructure/Accounts/AccountRegistry.h"
#include "Infrastructure/Accounts/AccountSettingsFile.h"
#include "Infrastructure/Accounts/TokenRefreshPolicy.h"
#include "Infrastructure/Accounts/TokenVault.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Support/AccountSamples.h"
#include "Support/PrivateKeyring.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Orvo;
using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

TokenData usable(const QString& access = QStringLiteral("gho_usable"))
{
    return TokenData { .accessToken = access };
}

// Gives the sentence of the AccountException, or a text that no expected sentence equals, so a
// call that does not fail shows up in the comparison. It also checks that the details are empty.
// An exception of another type passes through and fails the test.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AccountException& failure) {
        EXPECT_EQ(failure.details(), QString());
        return failure.message();
    }
    return QStringLiteral("(no failure)");
}

// A keyring that cannot be reached: every call fails as the platform store does then.
class UnreachableKeyring final : public ISecretStore {
public:
    SecretStoreStatus status(const CancellationToken&) override { return SecretStoreStatus::Unavailable; }
    std::optional<QByteArray> read(const QString&, const CancellationToken&) override { fail(); }
    void write(const QString&, QByteArrayView, const CancellationToken&) override { fail(); }
    void remove(const QString&, const CancellationToken&) override { fail(); }

private:
    // The noreturn mark lets read, which has a return type, end in this call without a return
    // statement.
    [[noreturn]] static void fail() { throw SecretStoreException(SecretStoreStatus::Unavailable); }
};

TEST(TokenVault, KeepsASavedAccountsTokenInTheKeyring)
{
    const QString failure = PrivateKeyring::start();
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    KeychainSecretStore keyring;
    TokenVault vault(keyring);
    const AccountInfo account = AccountSamples::gitHub(QStringLiteral("vault-user"), QStringLiteral("777"));
    const TokenData token { .accessToken = QStringLiteral("gho_saved"),
        .refreshToken = QStringLiteral("ghr_saved"),
        .clientId = QStringLiteral("Iv1.x"),
        .expiresAt = PreciseDateTime(AccountSamples::verified().addSecs(28'800)) };
    vault.write(account, token, {});
    EXPECT_EQ(vault.read(account, {}), token);
    // Reading past the vault shows where and how the token lies: under the account id, as the JSON
    // that TokenDataJson writes.
    EXPECT_EQ(keyring.read(account.id, {}), TokenDataJson::write(token));
    vault.remove(account, {});
    EXPECT_EQ(failureOf([&] { vault.read(account, {}); }),
        QStringLiteral("The saved credential is missing. Sign in to this account again."));
}

TEST(TokenVault, KeepsATemporaryAccountsTokenInMemoryOnlyUntilDisposed)
{
    MemorySecretStore platform;
    TokenVault vault(platform);
    AccountInfo account = AccountSamples::gitHub();
    account.isPersistent = false;
    vault.write(account, usable(), {});
    EXPECT_EQ(platform.read(account.id, {}), std::nullopt);
    EXPECT_EQ(vault.read(account, {}), usable());
    // Dispose forgets the tokens held in memory, but the vault can still be asked and then answers
    // as it does for a removed token.
    vault.dispose();
    EXPECT_EQ(failureOf([&] { vault.read(account, {}); }),
        QStringLiteral("The saved credential is missing. Sign in to this account again."));
}

struct StoredBytes {
    const char* name;
    QByteArray bytes;
};

void PrintTo(const StoredBytes& stored, std::ostream* out)
{
    *out << stored.name;
}

class TokenVaultUnreadable : public ::testing::TestWithParam<StoredBytes> { };

TEST_P(TokenVaultUnreadable, AsksToSignInAgain)
{
    MemorySecretStore platform;
    const AccountInfo account = AccountSamples::gitHub();
    platform.write(account.id, GetParam().bytes, {});
    TokenVault vault(platform);
    EXPECT_EQ(
        failureOf([&] { vault.read(account, {}); }), QStringLiteral("This credential cannot be read. Sign in again."));
}

// The last three are valid JSON, so parsing is not what stops them: one token is refused for its
// length alone, one for its blank, and one is absent.
INSTANTIATE_TEST_SUITE_P(Bytes, TokenVaultUnreadable,
    ::testing::Values(StoredBytes { "NotJson", "gho_plain-token-bytes" },
        StoredBytes { "AccessTokenOf1025Characters", "{\"AccessToken\":\"" + QByteArray(1025, 'a') + "\"}" },
        StoredBytes { "AccessTokenWithASpace", "{\"AccessToken\":\"gho_with space\"}" },
        StoredBytes { "NoAccessToken", "{\"RefreshToken\":\"ghr_x\"}" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TokenVault, AFailingKeyringGetsItsOwnSentences)
{
    UnreachableKeyring keyring;
    TokenVault vault(keyring);
    const AccountInfo account = AccountSamples::gitHub();
    EXPECT_EQ(failureOf([&] { vault.read(account, {}); }),
        QStringLiteral("Your OS credential store is locked or unavailable. Unlock it and retry."));
    EXPECT_EQ(failureOf([&] { vault.write(account, usable(), {}); }),
        QStringLiteral("The credential could not be saved. Unlock your OS credential store and sign in again, or "
                       "explicitly choose a session-only account."));
    // Read and write turn the store's exception into an AccountException with a sentence for the
    // user, while remove lets the SecretStoreException through, so a caller of remove has to
    // handle that type.
    EXPECT_THROW(vault.remove(account, {}), SecretStoreException);
}

// The renewal side: a fixed clock, a renewal that counts its calls, the provider's answer and the account updates.
class TokenRefresh : public ::testing::Test {
protected:
    TokenRefresh()
        : settings_(folder_.filePath(QStringLiteral("accounts.json")))
    {
    }

    // The callbacks capture the fixture and read its fields when called, so a test can change
    // identity_ or onRenew_ after the policy is made. For the same reason the policy must not
    // outlive the fixture.
    TokenRefreshPolicy policy(TokenVault& vault)
    {
        return TokenRefreshPolicy(vault,
            { .renewalLock = [this](const CancellationToken& token) { return settings_.renewalLock(token); },
                .renew =
                    [this](const AccountInfo&, const TokenData& current, const CancellationToken&) {
                        ++renewals_;
                        if (onRenew_)
                            onRenew_();
                        return TokenData { .accessToken = QStringLiteral("gho_renewed"),
                            .refreshToken = QStringLiteral("ghr_renewed"),
                            .clientId = current.clientId,
                            .expiresAt = PreciseDateTime(now_.addSecs(28'800)) };
                    },
                .identity =
                    [this](const AccountInfo&, const QString& accessToken, const CancellationToken&) {
                        askedWith_ = accessToken;
                        return identity_;
                    },
                .update = [this](const AccountInfo& account, const CancellationToken&) { updated_.append(account); },
                .now = [this] { return now_; } });
    }

    // Negative seconds give a token that has already expired. The clock stands still, so two calls
    // with the same number give equal tokens, and a test can pass one to the vault and the other
    // to apply.
    TokenData expiringIn(int seconds) const
    {
        return TokenData { .accessToken = QStringLiteral("gho_old"),
            .refreshToken = QStringLiteral("ghr_old"),
            .clientId = QStringLiteral("Iv1.client"),
            .expiresAt = PreciseDateTime(now_.addSecs(seconds)) };
    }

    // Has to be declared before settings_, whose path is built from it in the constructor: members
    // are initialised in declaration order.
    QTemporaryDir folder_;
    AccountSettingsFile settings_;
    QDateTime now_ = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    std::atomic<int> renewals_ = 0;
    std::function<void()> onRenew_;
    // The user id is that of the sample account, so the identity check passes unless a test
    // changes it. The new name shows that the account update takes over the provider's answer.
    TokenIdentity identity_ { .providerUserId = QStringLiteral("123"), .userName = QStringLiteral("octocat-renamed") };
    QString askedWith_;
    QList<AccountInfo> updated_;
    AccountInfo account_ = AccountSamples::gitHub();
};

struct Expiry {
    const char* name;
    std::optional<int> seconds; // from now; none: no expiry
    bool renewed;
};

void PrintTo(const Expiry& expiry, std::ostream* out)
{
    *out << expiry.name;
}

class TokenRefreshExpiry : public TokenRefresh, public ::testing::WithParamInterface<Expiry> { };

TEST_P(TokenRefreshExpiry, RenewsOnlyWithinAMinuteOfExpiry)
{
    MemorySecretStore platform;
    TokenVault vault(platform);
    TokenData token = expiringIn(GetParam().seconds.value_or(0));
    if (!GetParam().seconds)
        token.expiresAt.reset();
    vault.write(account_, token, {});
    const TokenData used = policy(vault).apply(account_, token, {});
    EXPECT_EQ(renewals_, GetParam().renewed ? 1 : 0);
    EXPECT_EQ(used.accessToken, GetParam().renewed ? QStringLiteral("gho_renewed") : QStringLiteral("gho_old"));
    // Whatever apply hands out is also what the vault holds: the renewed token was stored, or the
    // old one was left alone.
    EXPECT_EQ(vault.read(account_, {}), used);
}

// The limit is inclusive: 61 seconds ahead the old token is still handed out, at 60 it is renewed.
INSTANTIATE_TEST_SUITE_P(Expiries, TokenRefreshExpiry,
    ::testing::Values(Expiry { "SixtyOneSecondsAheadIsUsed", 61, false },
        Expiry { "SixtySecondsAheadIsRenewed", 60, true }, Expiry { "AlreadyExpiredIsRenewed", -5, true },
        Expiry { "NoExpiryIsNeverRenewed", std::nullopt, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TokenRefresh, RenewalHoldsTheRenewalLockFileThenVerifiesTheIdentity)
{
    MemorySecretStore platform;
    TokenVault vault(platform);
    vault.write(account_, expiringIn(30), {});
    const QByteArray lockPath = QFile::encodeName(folder_.filePath(QStringLiteral("accounts.json.renewal.lock")));
    bool lockedDuringRenewal = false;
    onRenew_ = [&] {
        // A second descriptor of the same file competes for the lock even within one process,
        // because flock belongs to the open file and not to the process. Without O_CREAT a missing
        // lock file makes open fail, which leaves lockedDuringRenewal false.
        const int descriptor = ::open(lockPath.constData(), O_RDWR | O_CLOEXEC);
        lockedDuringRenewal = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (descriptor >= 0)
            ::close(descriptor);
    };
    const TokenData used = policy(vault).apply(account_, expiringIn(30), {});
    EXPECT_TRUE(lockedDuringRenewal);
    EXPECT_EQ(askedWith_, QStringLiteral("gho_renewed"));
    EXPECT_FALSE(used.requiresIdentityVerification);
    EXPECT_EQ(vault.read(account_, {}), used);
    ASSERT_EQ(updated_.size(), 1);
    AccountInfo expected = account_;
    expected.userName = QStringLiteral("octocat-renamed");
    expected.expiresAt = used.expiresAt;
    expected.verifiedAt = PreciseDateTime(now_);
    EXPECT_EQ(updated_[0], expected);
}

TEST_F(TokenRefresh, ARenewedTokenOfAnotherIdentityStaysAwaitingTheCheck)
{
    MemorySecretStore platform;
    TokenVault vault(platform);
    vault.write(account_, expiringIn(10), {});
    identity_.providerUserId = QStringLiteral("999");
    TokenRefreshPolicy refresh = policy(vault);
    EXPECT_EQ(failureOf([&] { refresh.apply(account_, expiringIn(10), {}); }),
        QStringLiteral("The renewed token belongs to another identity. Sign in again."));
    // The renewed token was stored before the identity check, so a refused check does not lose it.
    // The mark stored with it keeps it from being handed out unchecked.
    const TokenData stored = vault.read(account_, {});
    EXPECT_EQ(stored.accessToken, QStringLiteral("gho_renewed"));
    EXPECT_TRUE(stored.requiresIdentityVerification);
    EXPECT_TRUE(updated_.isEmpty());
    // The next use checks again before handing the token out, without renewing it again.
    identity_.providerUserId = QStringLiteral("123");
    EXPECT_EQ(refresh.apply(account_, stored, {}).accessToken, QStringLiteral("gho_renewed"));
    EXPECT_EQ(renewals_, 1);
    EXPECT_FALSE(vault.read(account_, {}).requiresIdentityVerification);
}

TEST_F(TokenRefresh, TwoUsersOfOneExpiringTokenRenewItOnce)
{
    // Two vaults over one store, as two processes over one keyring; each takes the lock file on its own.
    MemorySecretStore platform;
    TokenVault first(platform);
    TokenVault second(platform);
    first.write(account_, expiringIn(20), {});
    // Holding the renewal for 100 milliseconds gives the other thread time to reach the lock. Both
    // callers pass in the old token, so the one that waits has to read the vault again once it
    // gets the lock; relying on its argument would renew a second time.
    onRenew_ = [] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); };
    TokenRefreshPolicy firstPolicy = policy(first);
    TokenRefreshPolicy secondPolicy = policy(second);
    TokenData firstUsed;
    TokenData secondUsed;
    std::thread other([&] { secondUsed = secondPolicy.apply(account_, expiringIn(20), {}); });
    firstUsed = firstPolicy.apply(account_, expiringIn(20), {});
    // The other thread writes secondUsed, so it may be read only after the join.
    other.join();
    EXPECT_EQ(renewals_, 1);
    EXPECT_EQ(firstUsed.accessToken, QStringLiteral("gho_renewed"));
    EXPECT_EQ(secondUsed.accessToken, QStringLiteral("gho_renewed"));
}

TEST(AccountRegistry, TemporaryAccountsWinAndSavedOnesFollowTheFile)
{
    AccountRegistry registry;
    AccountInfo temporary = AccountSamples::gitHub();
    temporary.isPersistent = false;
    const AccountInfo savedHub = AccountSamples::gitHub();
    const AccountInfo savedLab = AccountSamples::gitLab(QStringLiteral("https://gitlab.example"));
    registry.replace(temporary);
    registry.replaceSaved({ savedLab, savedHub });
    // Both GitHub accounts have the same id, and the temporary one hides the saved one. It stays
    // when the saved list is emptied below, because replaceSaved touches the saved accounts alone.
    EXPECT_EQ(registry.accounts(), (QList<AccountInfo> { temporary, savedLab }));
    registry.replaceSaved({});
    EXPECT_EQ(registry.accounts(), (QList<AccountInfo> { temporary }));
    EXPECT_EQ(failureOf([&] { registry.find(savedLab.id); }),
        QStringLiteral("This account was removed. Choose another account in Settings."));
    AccountInfo renamed = temporary;
    renamed.userName = QStringLiteral("renamed");
    registry.update(renamed);
    EXPECT_EQ(registry.find(temporary.id), renamed);
    registry.remove(temporary.id);
    // Where find throws, existing answers with an empty optional.
    EXPECT_EQ(registry.existing(temporary.id), std::nullopt);
}

} // namespace

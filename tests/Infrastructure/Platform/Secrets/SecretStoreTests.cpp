#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"
#include "Support/PrivateKeyring.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Orvo;
using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using namespace Orvo::Tests;

namespace {

const QString accountId = QStringLiteral("account-") + QString(64, u'a');

// The stores side by side: what both must do, by name.
struct StoreCase {
    const char* name;
    std::function<std::unique_ptr<ISecretStore>()> make;
    bool needsKeyring;
};

void PrintTo(const StoreCase& storeCase, std::ostream* out)
{
    *out << storeCase.name;
}

class SecretStoreRoundTrip : public ::testing::TestWithParam<StoreCase> {
protected:
    void SetUp() override
    {
        if (GetParam().needsKeyring) {
            const QString failure = PrivateKeyring::start();
            if (!failure.isEmpty())
                GTEST_SKIP() << "no private keyring: " << failure.toStdString();
        }
        store_ = GetParam().make();
        // Each test starts from nothing stored under its ids.
        for (const QString& id : { id_, other_ })
            store_->remove(id, {});
    }

    QString id_ = accountId.left(60)
        + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()).right(4);
    QString other_ = id_ + QStringLiteral("-other");
    std::unique_ptr<ISecretStore> store_;
};

TEST_P(SecretStoreRoundTrip, WritesReadsAndDeletes)
{
    EXPECT_EQ(store_->read(id_, {}), std::nullopt);
    store_->write(id_, QByteArrayLiteral("{\"AccessToken\":\"gho_1\"}"), {});
    store_->write(other_, QByteArrayLiteral("second"), {});
    EXPECT_EQ(store_->read(id_, {}), QByteArrayLiteral("{\"AccessToken\":\"gho_1\"}"));
    store_->write(id_, QByteArray("replaced\0with a NUL", 19), {});
    EXPECT_EQ(store_->read(id_, {}), QByteArray("replaced\0with a NUL", 19));
    store_->remove(id_, {});
    EXPECT_EQ(store_->read(id_, {}), std::nullopt);
    EXPECT_EQ(store_->read(other_, {}), QByteArrayLiteral("second"));
    store_->remove(id_, {}); // nothing there: still fine
    store_->remove(other_, {});
}

TEST_P(SecretStoreRoundTrip, AnEmptySecretReadsBackEmptyNotNone)
{
    store_->write(id_, QByteArrayView(), {});
    const std::optional<QByteArray> read = store_->read(id_, {});
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->isEmpty());
    store_->remove(id_, {});
}

TEST_P(SecretStoreRoundTrip, ReadGivesACopyAndWriteTakesOne)
{
    QByteArray secret = QByteArrayLiteral("token-bytes");
    store_->write(id_, secret, {});
    secret.fill('\0');
    std::optional<QByteArray> read = store_->read(id_, {});
    ASSERT_TRUE(read.has_value());
    read->fill('\0');
    EXPECT_EQ(store_->read(id_, {}), QByteArrayLiteral("token-bytes"));
    store_->remove(id_, {});
}

TEST_P(SecretStoreRoundTrip, ACancelledTokenChangesNothing)
{
    store_->write(id_, QByteArrayLiteral("kept"), {});
    CancellationSource source;
    source.cancel();
    EXPECT_THROW(store_->write(id_, QByteArrayLiteral("new"), source.token()), OperationCanceledException);
    EXPECT_THROW(store_->remove(id_, source.token()), OperationCanceledException);
    EXPECT_THROW(store_->read(id_, source.token()), OperationCanceledException);
    EXPECT_EQ(store_->read(id_, {}), QByteArrayLiteral("kept"));
    store_->remove(id_, {});
}

INSTANTIATE_TEST_SUITE_P(Stores, SecretStoreRoundTrip,
    ::testing::Values(StoreCase { "Memory", [] { return std::make_unique<MemorySecretStore>(); }, false },
        StoreCase { "Keyring", [] { return SecretStoreFactory::createPlatformStore(); }, true }),
    [](const auto& info) { return std::string(info.param.name); });

class KeyringSecretStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString failure = PrivateKeyring::start();
        if (!failure.isEmpty())
            GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    }
    KeychainSecretStore store_;
};

TEST_F(KeyringSecretStore, KeepsAtMost2560BytesAndKeepsTheEarlierValueBeyond)
{
    const QString id = accountId;
    const QByteArray largest(2560, 'x');
    store_.write(id, largest, {});
    EXPECT_EQ(store_.read(id, {}), largest);
    try {
        store_.write(id, QByteArray(2561, 'y'), {});
        FAIL() << "written";
    } catch (const ArgumentOutOfRangeException& failure) {
        EXPECT_EQ(failure.message(),
            QStringLiteral("Specified argument was out of the range of valid values. (Parameter 'secret')"));
    }
    EXPECT_EQ(store_.read(id, {}), largest);
    store_.remove(id, {});
}

struct BadId {
    const char* name;
    QString id;
};

void PrintTo(const BadId& badId, std::ostream* out)
{
    *out << badId.name;
}

class KeyringRefusedId : public KeyringSecretStore, public ::testing::WithParamInterface<BadId> { };

TEST_P(KeyringRefusedId, FailsBeforeTheKeyringIsAskedWhileTheMemoryStoreTakesIt)
{
    const QString id = GetParam().id;
    const auto refused = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& failure) {
            EXPECT_EQ(failure.message(), QStringLiteral("Invalid account ID."));
        }
    };
    refused([&] { store_.write(id, "secret", {}); });
    refused([&] { store_.read(id, {}); });
    refused([&] { store_.remove(id, {}); });

    MemorySecretStore memory;
    memory.write(id, "secret", {});
    EXPECT_EQ(memory.read(id, {}), QByteArrayLiteral("secret"));
}

INSTANTIATE_TEST_SUITE_P(Ids, KeyringRefusedId,
    ::testing::Values(BadId { "TwoHundredAndOneCharacters", QString(201, u'a') },
        BadId { "Blank", QStringLiteral("  ") }, BadId { "LineBreak", QStringLiteral("account-\n1") }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyringSecretStore, TwoHundredCharactersAreAnId)
{
    const QString id(200, u'b');
    store_.write(id, "secret", {});
    EXPECT_EQ(store_.read(id, {}), QByteArrayLiteral("secret"));
    store_.remove(id, {});
}

TEST_F(KeyringSecretStore, StatusIsAvailableThoughTheProbeHoldsNothing)
{
    EXPECT_EQ(store_.status({}), SecretStoreStatus::Available);
}

TEST(SecretStoreException, NamesItsStatus)
{
    EXPECT_EQ(
        SecretStoreException(SecretStoreStatus::Unavailable).message(), QStringLiteral("Secret store is Unavailable."));
    EXPECT_EQ(SecretStoreException(SecretStoreStatus::Locked).message(), QStringLiteral("Secret store is Locked."));
}

TEST(MemorySecretStore, ReportsMemoryOnlyAndForgetsEverythingOnDispose)
{
    MemorySecretStore store;
    EXPECT_EQ(store.status({}), SecretStoreStatus::MemoryOnly);
    store.write(accountId, "one", {});
    store.dispose();
    EXPECT_EQ(store.read(accountId, {}), std::nullopt);
}

} // namespace

namespace {

// Runs in a test program of its own (started by the test below), since locking the keyring would hold up every
// later keyring test of the program.
TEST(LockedKeyringInAProgramOfItsOwn, FailsAsUnavailableAndReportsLockedWithoutWaitingForAnUnlock)
{
    if (qEnvironmentVariableIsEmpty("ORVO_LOCKED_KEYRING_RUN"))
        GTEST_SKIP()
            << "runs only when started by LockedKeyring.FailsAsUnavailableAndReportsLockedWithoutWaitingForAnUnlock";
    const QString failure = PrivateKeyring::start();
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    KeychainSecretStore store;
    store.write(accountId, "before the lock", {});
    QProcess lock;
    lock.start(QStringLiteral("gdbus"),
        { "call", "--session", "--dest", "org.freedesktop.secrets", "--object-path", "/org/freedesktop/secrets",
            "--method", "org.freedesktop.Secret.Service.Lock", "['/org/freedesktop/secrets/collection/login']" });
    ASSERT_TRUE(lock.waitForFinished(30'000));
    ASSERT_EQ(lock.exitCode(), 0) << lock.readAllStandardError().toStdString();
    EXPECT_THROW(store.read(accountId, {}), SecretStoreException);
    EXPECT_THROW(store.write(accountId, "after the lock", {}), SecretStoreException);
    EXPECT_EQ(store.status({}), SecretStoreStatus::Locked);
}

TEST(LockedKeyring, FailsAsUnavailableAndReportsLockedWithoutWaitingForAnUnlock)
{
    if (QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
        GTEST_SKIP() << "gdbus is not installed (scripts/setup installs it)";
    const QString failure = PrivateKeyring::start();
    if (!failure.isEmpty())
        GTEST_SKIP() << "no private keyring: " << failure.toStdString();
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ORVO_LOCKED_KEYRING_RUN"), QStringLiteral("1"));
    // The one test runs whole in that program, whichever shard of this one started it.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    environment.remove(QStringLiteral("GTEST_OUTPUT"));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=LockedKeyringInAProgramOfItsOwn.*"),
            QStringLiteral("--gtest_also_run_disabled_tests") });
    ASSERT_TRUE(run.waitForFinished(120'000));
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
}

} // namespace

#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"

#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QObject>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <future>
#include <memory>
#include <mutex>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::SecretStoreStatus;

namespace {

// The one thread on which every keyring job of the process runs, started on first use and ended at exit.
class KeychainThread {
public:
    KeychainThread()
    {
        thread_.setObjectName(QStringLiteral("Orvo keyring"));
        context_.moveToThread(&thread_);
        thread_.start();
    }
    KeychainThread(const KeychainThread&) = delete;
    KeychainThread& operator=(const KeychainThread&) = delete;
    ~KeychainThread()
    {
        thread_.quit();
        thread_.wait();
    }

    static KeychainThread& instance()
    {
        static KeychainThread thread;
        return thread;
    }

    // Runs the step on the keyring thread.
    void post(std::function<void()> step)
    {
        QMetaObject::invokeMethod(&context_, std::move(step), Qt::QueuedConnection);
    }

private:
    QThread thread_;
    QObject context_;
};

struct JobAnswer {
    QKeychain::Error error = QKeychain::NoError;
    QByteArray data;
};

// Starts a job of the given kind on the keyring thread and waits for its answer. Once started, a job is not
// interrupted.
template <typename Job> JobAnswer runJob(const QString& key, const std::function<void(Job&)>& prepare)
{
    auto answer = std::make_shared<std::promise<JobAnswer>>();
    std::future<JobAnswer> future = answer->get_future();
    KeychainThread::instance().post([key, prepare, answer] {
        auto* job = new Job(KeychainSecretStore::service());
        job->setAutoDelete(true);
        job->setInsecureFallback(false);
        job->setKey(key);
        prepare(*job);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, answer](QKeychain::Job*) {
            JobAnswer result { .error = job->error() };
            if constexpr (std::is_same_v<Job, QKeychain::ReadPasswordJob>) {
                if (result.error == QKeychain::NoError)
                    result.data = job->binaryData();
            }
            answer->set_value(std::move(result));
        });
        job->start();
    });
    return future.get();
}

const QString probeId = QStringLiteral("availability-probe");

// Whether the Secret Service's default collection, where new secrets go, is locked. A lookup in a locked collection
// that cannot be unlocked finds nothing rather than failing; anything this cannot read counts as unlocked.
bool defaultCollectionLocked()
{
    const QString service = QStringLiteral("org.freedesktop.secrets");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusInterface secrets(
        service, QStringLiteral("/org/freedesktop/secrets"), QStringLiteral("org.freedesktop.Secret.Service"), bus);
    const QDBusReply<QDBusObjectPath> alias = secrets.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    if (!alias.isValid() || alias.value().path() == u'/')
        return false;
    QDBusInterface properties(service, alias.value().path(), QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    const QDBusReply<QDBusVariant> locked = properties.call(
        QStringLiteral("Get"), QStringLiteral("org.freedesktop.Secret.Collection"), QStringLiteral("Locked"));
    return locked.isValid() && locked.value().variant().toBool();
}

} // namespace

QString KeychainSecretStore::service()
{
    return QStringLiteral("ZelmarSoftware/Orvo");
}

SecretStoreStatus KeychainSecretStore::status(const CancellationToken& cancellation)
{
    try {
        std::optional<QByteArray> probe = read(probeId, cancellation);
        if (probe)
            zeroBytes(*probe);
        return SecretStoreStatus::Available;
    } catch (const SecretStoreException& failure) {
        return failure.status();
    }
}

std::optional<QByteArray> KeychainSecretStore::read(const QString& accountId, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    SecretId::validate(accountId);
    JobAnswer answer = runJob<QKeychain::ReadPasswordJob>(accountId, [](QKeychain::ReadPasswordJob&) {});
    if (answer.error == QKeychain::EntryNotFound) {
        // A locked keyring that cannot ask for its unlock hides its entries: nothing found there is no answer.
        if (defaultCollectionLocked())
            throw SecretStoreException(SecretStoreStatus::Locked);
        return std::nullopt;
    }
    if (answer.error != QKeychain::NoError)
        throw SecretStoreException(SecretStoreStatus::Unavailable);
    return std::move(answer.data);
}

void KeychainSecretStore::write(const QString& accountId, QByteArrayView secret, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    SecretId::validate(accountId);
    if (secret.size() > maximumSecretBytes)
        throw Domain::ArgumentOutOfRangeException(
            QStringLiteral("Specified argument was out of the range of valid values. (Parameter 'secret')"));
    // The keychain job keeps its own copy; this one is zeroed as soon as the job has ended.
    auto copy = std::make_shared<QByteArray>(secret.data() ? secret.data() : "", secret.size());
    const JobAnswer answer = runJob<QKeychain::WritePasswordJob>(
        accountId, [copy](QKeychain::WritePasswordJob& job) { job.setBinaryData(*copy); });
    zeroBytes(*copy);
    if (answer.error != QKeychain::NoError)
        throw SecretStoreException(SecretStoreStatus::Unavailable);
}

void KeychainSecretStore::remove(const QString& accountId, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    SecretId::validate(accountId);
    const JobAnswer answer = runJob<QKeychain::DeletePasswordJob>(accountId, [](QKeychain::DeletePasswordJob&) {});
    if (answer.error != QKeychain::NoError && answer.error != QKeychain::EntryNotFound)
        throw SecretStoreException(SecretStoreStatus::Unavailable);
}

std::unique_ptr<ISecretStore> SecretStoreFactory::createPlatformStore()
{
    return std::make_unique<KeychainSecretStore>();
}

} // namespace Orvo::Infrastructure

/*
 * Keeps secrets in a hash guarded by one mutex and overwrites each stored buffer before letting it
 * go. Reading and writing copy the bytes, so no buffer is shared with a caller and zeroBytes finds
 * a detached one to clear. The calls that take a cancellation token check it once on entry, before
 * the lock. The destructor runs dispose, which leaves an empty store.
 */
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"

#include <cstring>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::SecretStoreStatus;

void zeroBytes(QByteArray& bytes) noexcept
{
    // Calling data() on a shared buffer would detach it, and the zeros would go into the new copy.
    if (bytes.isEmpty() || !bytes.isDetached())
        return;
    // Volatile keeps the compiler from dropping writes to a buffer that is about to be freed.
    volatile char* data = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        data[i] = 0;
}

MemorySecretStore::~MemorySecretStore()
{
    dispose();
}

SecretStoreStatus MemorySecretStore::status(const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    return SecretStoreStatus::MemoryOnly;
}

std::optional<QByteArray> MemorySecretStore::read(const QString& accountId, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    std::lock_guard lock(mutex_);
    const auto found = secrets_.constFind(accountId);
    if (found == secrets_.constEnd())
        return std::nullopt;
    // A deep copy: the caller may zero it without touching the stored bytes.
    return QByteArray(found->constData(), found->size());
}

void MemorySecretStore::write(const QString& accountId, QByteArrayView secret, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    // A view without data becomes an empty array, so read still finds a value.
    QByteArray copy(secret.data() ? secret.data() : "", secret.size());
    std::lock_guard lock(mutex_);
    if (auto found = secrets_.find(accountId); found != secrets_.end()) {
        zeroBytes(*found);
        secrets_.erase(found);
    }
    secrets_.insert(accountId, std::move(copy));
}

void MemorySecretStore::remove(const QString& accountId, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    std::lock_guard lock(mutex_);
    if (auto found = secrets_.find(accountId); found != secrets_.end()) {
        zeroBytes(*found);
        secrets_.erase(found);
    }
}

void MemorySecretStore::dispose() noexcept
{
    std::lock_guard lock(mutex_);
    for (QByteArray& secret : secrets_)
        zeroBytes(secret);
    secrets_.clear();
}

} // namespace Orvo::Infrastructure

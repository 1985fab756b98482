#pragma once

#include "Infrastructure/Platform/Secrets/ISecretStore.h"

#include <QHash>

#include <mutex>

namespace Orvo::Infrastructure {

// Secrets in this process's memory only: the tokens of accounts kept until the application closes, and of every
// account in probe runs. Ids are taken as they come and sizes are not limited. Every buffer it gives up is
// overwritten with zeros first.
class MemorySecretStore final : public ISecretStore {
public:
    MemorySecretStore() = default;
    MemorySecretStore(const MemorySecretStore&) = delete;
    MemorySecretStore& operator=(const MemorySecretStore&) = delete;
    ~MemorySecretStore() override;

    Domain::SecretStoreStatus status(const Domain::CancellationToken& cancellation) override;
    std::optional<QByteArray> read(const QString& accountId, const Domain::CancellationToken& cancellation) override;
    void write(const QString& accountId, QByteArrayView secret, const Domain::CancellationToken& cancellation) override;
    void remove(const QString& accountId, const Domain::CancellationToken& cancellation) override;

    // Zeroes every stored secret and forgets them all.
    void dispose() noexcept;

private:
    std::mutex mutex_;
    QHash<QString, QByteArray> secrets_;
};

// Overwrites a buffer's bytes with zeros in place (its own bytes, not a shared copy's).
void zeroBytes(QByteArray& bytes) noexcept;

} // namespace Orvo::Infrastructure

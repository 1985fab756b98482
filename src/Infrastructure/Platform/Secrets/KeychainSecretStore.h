#pragma once

#include "Infrastructure/Platform/Secrets/ISecretStore.h"

namespace Orvo::Infrastructure {

// The user's keyring through the Secret Service: each secret is an entry of the service "ZelmarSoftware/Orvo"
// keyed by the account id, never written to a plain file instead. Every keyring job of the process runs on one
// thread of its own with its own event loop (the keychain library queues its jobs in one object that must stay in
// one living thread); a call hands its job over and waits for it, so callers need no event loop. A keyring that
// cannot be reached or refuses access fails with SecretStoreException (Unavailable); a read that finds nothing while
// the default collection stays locked fails with SecretStoreException (Locked), which the status reports. The
// process needs a QCoreApplication.
class KeychainSecretStore final : public ISecretStore {
public:
    static constexpr qsizetype maximumSecretBytes = 2560;

    static QString service();

    Domain::SecretStoreStatus status(const Domain::CancellationToken& cancellation) override;
    // Fails with "Invalid account ID." for an id SecretId refuses, before the keyring is asked.
    std::optional<QByteArray> read(const QString& accountId, const Domain::CancellationToken& cancellation) override;
    // Also fails with an ArgumentOutOfRangeException for "secret" beyond 2,560 bytes; nothing is written then.
    void write(const QString& accountId, QByteArrayView secret, const Domain::CancellationToken& cancellation) override;
    void remove(const QString& accountId, const Domain::CancellationToken& cancellation) override;
};

namespace SecretStoreFactory {

// The store of the platform: the user's keyring.
std::unique_ptr<ISecretStore> createPlatformStore();

} // namespace SecretStoreFactory

} // namespace Orvo::Infrastructure

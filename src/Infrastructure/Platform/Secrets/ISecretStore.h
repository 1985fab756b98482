#pragma once

#include "Domain/Accounts/AccountSettings.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// The failure of a platform secret store: "Secret store is " and the status's name, e.g. "Secret store is
// Unavailable.".
class SecretStoreException : public Domain::OrvoException {
public:
    explicit SecretStoreException(Domain::SecretStoreStatus status);
    Domain::SecretStoreStatus status() const noexcept { return status_; }

    static QString statusName(Domain::SecretStoreStatus status);

private:
    Domain::SecretStoreStatus status_;
};

// Byte strings kept apart from every settings file, addressed by account id. An empty secret is a value of its
// own, distinct from no secret. The calls block; callers run them on a worker thread.
class ISecretStore {
public:
    virtual ~ISecretStore() = default;

    virtual Domain::SecretStoreStatus status(const Domain::CancellationToken& cancellation) = 0;
    // The caller's own copy of the stored bytes, or none when nothing is stored under the id.
    virtual std::optional<QByteArray> read(const QString& accountId, const Domain::CancellationToken& cancellation) = 0;
    // Stores a copy of the bytes in place of any earlier value; the caller may zero its buffer afterwards.
    virtual void write(const QString& accountId, QByteArrayView secret, const Domain::CancellationToken& cancellation)
        = 0;
    // Afterwards nothing is stored under the id; removing an id that holds nothing succeeds.
    virtual void remove(const QString& accountId, const Domain::CancellationToken& cancellation) = 0;
};

namespace SecretId {

inline constexpr int maximumLength = 200;

// Fails with the ArgumentException "Invalid account ID." for a blank id, one longer than 200 characters or
// one with a control character.
void validate(const QString& accountId);

} // namespace SecretId

} // namespace Orvo::Infrastructure

/*
 * Keeps token sets in one of two secret stores and translates between TokenData and the JSON bytes
 * they hold. Reading, writing and removing go through the same choice of store, so they meet the
 * same entry as long as the account's id and persistence stay the same. Reads and writes turn
 * store failures into account errors, while removal lets them through.
 */
#include "Infrastructure/Accounts/TokenVault.h"

#include "Domain/Accounts/AccountText.h"
#include "Domain/Accounts/TokenValidation.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"

namespace Orvo::Infrastructure {

using namespace Domain;

namespace {

// Zeroes the bytes when the scope ends, however it ends.
class ZeroedOnExit {
public:
    explicit ZeroedOnExit(QByteArray& bytes) noexcept
        : bytes_(bytes)
    {
    }
    ZeroedOnExit(const ZeroedOnExit&) = delete;
    ZeroedOnExit& operator=(const ZeroedOnExit&) = delete;
    ~ZeroedOnExit() { zeroBytes(bytes_); }

private:
    QByteArray& bytes_;
};

} // namespace

TokenVault::TokenVault(ISecretStore& platformStore)
    : platform_(platformStore)
{
}

ISecretStore& TokenVault::storeOf(const AccountInfo& account)
{
    // An account whose isPersistent changes is looked up in the other store, where its earlier
    // token set is not found.
    return account.isPersistent ? platform_ : static_cast<ISecretStore&>(memory_);
}

TokenData TokenVault::read(const AccountInfo& account, const CancellationToken& cancellation)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = storeOf(account).read(account.id, cancellation);
    } catch (const SecretStoreException&) {
        throw AccountException(AccountFailureText::credentialStoreUnavailable(), QString());
    }
    if (!bytes)
        throw AccountException(AccountFailureText::credentialMissing(), QString());
    std::optional<TokenData> token;
    {
        // The inner scope ends before the checks below, so the raw bytes are already zeroed when
        // either of them throws.
        ZeroedOnExit zeroed(*bytes);
        try {
            // A parse failure leaves token empty, which gives malformed bytes and a refused access
            // token the same error.
            token = TokenDataJson::read(*bytes);
        } catch (const FormatException&) {
        }
    }
    if (!token || !TokenValidation::isValid(token->accessToken))
        throw AccountException(AccountFailureText::credentialUnreadable(), QString());
    return std::move(*token);
}

void TokenVault::write(const AccountInfo& account, const TokenData& token, const CancellationToken& cancellation)
{
    QByteArray bytes = TokenDataJson::write(token);
    // Declared before the try, so the JSON is zeroed whether the store accepts it or throws.
    ZeroedOnExit zeroed(bytes);
    try {
        storeOf(account).write(account.id, bytes, cancellation);
    } catch (const SecretStoreException&) {
        throw AccountException(AccountFailureText::credentialNotSaved(), QString());
    }
}

void TokenVault::remove(const AccountInfo& account, const CancellationToken& cancellation)
{
    storeOf(account).remove(account.id, cancellation);
}

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Accounts/AccountInfo.h"
#include "Domain/Accounts/TokenData.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Platform/Secrets/ISecretStore.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"

namespace Orvo::Infrastructure {

// One account's token set as compact JSON under the account's id: in the platform store for a saved account, in
// a memory store of its own for one kept until the application closes. Every buffer of token bytes is zeroed once
// used. Not locked: the account service uses it under its own lock.
class TokenVault {
public:
    explicit TokenVault(ISecretStore& platformStore);

    // The account's usable token set. Fails with an AccountException (empty details): "Your OS credential store is
    // locked or unavailable. Unlock it and retry." when the store fails, "The saved credential is missing. Sign in
    // to this account again." when nothing is stored, "This credential cannot be read. Sign in again." for bytes
    // that are no token set or an access token TokenValidation refuses.
    Domain::TokenData read(const Domain::AccountInfo& account, const Domain::CancellationToken& cancellation);

    // A store failure becomes "The credential could not be saved. Unlock your OS credential store and sign in
    // again, or explicitly choose a session-only account."; other failures (the size limit, a cancellation) pass.
    void write(const Domain::AccountInfo& account, const Domain::TokenData& token,
        const Domain::CancellationToken& cancellation);

    // Failures pass unchanged.
    void remove(const Domain::AccountInfo& account, const Domain::CancellationToken& cancellation);

    // Zeroes and forgets every token held only in memory.
    void dispose() noexcept { memory_.dispose(); }

private:
    ISecretStore& storeOf(const Domain::AccountInfo& account);

    ISecretStore& platform_;
    MemorySecretStore memory_;
};

} // namespace Orvo::Infrastructure

#pragma once

#include "Domain/Sync/RemoteTipCheck.h"
#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitResult.h"

#include <QString>

#include <array>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

// How the git run of a transfer that writes to a remote ended, and the verdict on the remote tip read after it.
// A git that did not end by itself (stopped by us, or killed from outside) may have sent everything before it
// died: the receiving side can still be unpacking it and move the ref a moment later. So an unchanged tip after
// such a run is read again a few times before anything is said, and a git killed from outside never counts as a
// refusal. A transfer that ended by itself is read once, as before.
struct TransferEnd {
    // Verdict of judge() besides RemoteTipCheck's: git was killed from outside and the remote does not hold the
    // expected tip (yet); nothing proves whether it will.
    static constexpr int unproven = 4;

    // The pauses before each further read of an unchanged tip after a run cut short: about two seconds in all.
    static constexpr std::array<std::chrono::milliseconds, 5> settlePauses { std::chrono::milliseconds(100),
        std::chrono::milliseconds(200), std::chrono::milliseconds(300), std::chrono::milliseconds(500),
        std::chrono::milliseconds(900) };

    // Git's exit code when the run gave a result.
    std::optional<int> exitCode;
    // Stopped by us: the run raised (a cancellation, the silence limit), or git failed while the caller's token was
    // cancelled.
    bool stopped = false;
    // Git was ended by a signal this program did not send.
    bool killed = false;

    // result and failure: what the verified step gave (one of them is absent); token: the caller's.
    static TransferEnd of(const std::optional<GitResult>& result, const std::exception_ptr& failure,
        const Domain::CancellationToken& token);

    // Git did not end by itself.
    bool cutShort() const noexcept { return stopped || killed; }

    // The remote tip after the transfer, from read. After a run cut short, a tip still equal to the check's Before
    // is read again after each pause until it moves; token (the verification's) ends the pauses by raising.
    std::optional<QString> tipAfter(const Domain::RemoteTipCheck& check,
        const std::function<std::optional<QString>()>& read, const Domain::CancellationToken& token) const;

    // RemoteTipCheck::judge with this end; a refusal by a git killed from outside is `unproven` instead.
    int judge(const Domain::RemoteTipCheck& check, const std::optional<QString>& observed) const;
};

} // namespace Orvo::Infrastructure

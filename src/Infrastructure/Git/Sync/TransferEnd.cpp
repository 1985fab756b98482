#include "Infrastructure/Git/Sync/TransferEnd.h"

#include <condition_variable>
#include <mutex>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::RemoteTipCheck;

namespace {

// Waits the pause; a cancellation of the token ends it at once by raising.
void pause(std::chrono::milliseconds length, const CancellationToken& token)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, token.stopToken(), length, [] { return false; });
    token.throwIfCancellationRequested();
}

} // namespace

TransferEnd TransferEnd::of(
    const std::optional<GitResult>& result, const std::exception_ptr& failure, const CancellationToken& token)
{
    TransferEnd end;
    if (result)
        end.exitCode = result->exitCode;
    end.killed = result && result->endedBySignal();
    // A git we ended for a cancellation can also come back as a failed result rather than a raised stop.
    end.stopped = failure != nullptr || (result && result->exitCode != 0 && token.isCancellationRequested());
    return end;
}

std::optional<QString> TransferEnd::tipAfter(const RemoteTipCheck& check,
    const std::function<std::optional<QString>()>& read, const CancellationToken& token) const
{
    std::optional<QString> tip = read();
    if (!cutShort())
        return tip;
    for (const std::chrono::milliseconds length : settlePauses) {
        if (tip == check.expected || tip != check.before)
            break;
        pause(length, token);
        tip = read();
    }
    return tip;
}

int TransferEnd::judge(const RemoteTipCheck& check, const std::optional<QString>& observed) const
{
    const int verdict = check.judge(observed, exitCode, stopped);
    return verdict == RemoteTipCheck::failed && killed ? unproven : verdict;
}

} // namespace Orvo::Infrastructure

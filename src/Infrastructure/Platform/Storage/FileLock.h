#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QString>

namespace Orvo::Infrastructure {

// A lock file that excludes other holders in this process and in other processes: an exclusive flock on the
// file's own open description, so two opens in one process exclude each other as two processes do.
class FileLock {
public:
    // The open, locked lock file; closing it (or destroying it) releases the lock. The file itself stays.
    class Held {
    public:
        Held() = default;
        explicit Held(int descriptor) noexcept
            : descriptor_(descriptor)
        {
        }
        Held(Held&& other) noexcept;
        Held& operator=(Held&& other) noexcept;
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;
        ~Held();

        bool isHeld() const noexcept { return descriptor_ >= 0; }
        void release() noexcept;

    private:
        int descriptor_ = -1;
    };

    static constexpr int retryMilliseconds = 20;
    static constexpr int patienceMilliseconds = 10'000;

    // Creates the folder and the file when missing and takes the lock, trying again every 20 ms while another
    // holder has it. After 10 s the IOException of the last attempt reaches the caller; a file that cannot be
    // opened fails at once (AccessDeniedException, IOException); a cancelled token fails with
    // OperationCanceledException.
    static Held acquire(const QString& lockPath, const Domain::CancellationToken& cancellation);
};

} // namespace Orvo::Infrastructure

/*
 * Takes an exclusive flock by trying without blocking and pausing between tries, so that both the
 * time limit and a cancellation can end the wait. Each try opens the lock file anew and hands the
 * descriptor to a Held, which closes it on every way out and, when the lock was won, carries it to
 * the caller.
 */
#include "Infrastructure/Platform/Storage/FileLock.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Orvo::Infrastructure {

using namespace Domain;

namespace {

// Waits the pause between two attempts; a cancellation ends the wait at once.
void pauseBeforeRetry(const CancellationToken& cancellation)
{
    // Nothing notifies this condition and the predicate stays false, so only the timeout or the
    // stop token ends the wait.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    std::stop_token stop = cancellation.stopToken();
    wake.wait_for(lock, stop, std::chrono::milliseconds(FileLock::retryMilliseconds), [] { return false; });
    cancellation.throwIfCancellationRequested();
}

} // namespace

FileLock::Held::Held(Held&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{
}

FileLock::Held& FileLock::Held::operator=(Held&& other) noexcept
{
    // Without this check a self-move would close the descriptor and lose the lock.
    if (this != &other) {
        release();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

FileLock::Held::~Held()
{
    release();
}

void FileLock::Held::release() noexcept
{
    if (descriptor_ >= 0)
        ::close(std::exchange(descriptor_, -1));
}

FileLock::Held FileLock::acquire(const QString& lockPath, const CancellationToken& cancellation)
{
    cancellation.throwIfCancellationRequested();
    const QString folder = QFileInfo(lockPath).absolutePath();
    if (!QDir().mkpath(folder))
        SystemErrors::throwForPath(errno ? errno : EIO, folder, QStringLiteral("Could not create '%1': %2."));
    const QByteArray encoded = QFile::encodeName(lockPath);
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        // O_CLOEXEC matters for the lock too: a started program that inherited the descriptor
        // would keep the lock held after release().
        const int descriptor = ::open(encoded.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (descriptor < 0)
            SystemErrors::throwForPath(errno, lockPath, QStringLiteral("Could not open '%1': %2."));
        Held held(descriptor);
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return held;
        const int error = errno;
        if (error != EWOULDBLOCK && error != EINTR)
            SystemErrors::throwForPath(error, lockPath, QStringLiteral("Could not lock '%1': %2."));
        held.release();
        // Checked only after a failed try, so a try that fails at 9,990 ms is followed by one more
        // at about 10,010 ms.
        if (std::chrono::steady_clock::now() - started >= std::chrono::milliseconds(patienceMilliseconds))
            throw IOException(
                QStringLiteral("The process cannot access the file '%1' because it is being used by another process.")
                    .arg(lockPath));
        pauseBeforeRetry(cancellation);
    }
}

} // namespace Orvo::Infrastructure

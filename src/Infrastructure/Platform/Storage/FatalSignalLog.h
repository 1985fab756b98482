#pragma once

#include <QString>

#include <string>

#include <time.h>

namespace Orvo::Infrastructure {

// Writes a small crash log when the process meets a fatal signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT), the
// failure no exception handler sees, in the crash log's naming and form: the version, the UTC time, the system and
// architecture, an empty line, the signal, then the stack. The handler does only what is safe in a signal handler:
// all it needs but the time is made ready when it is installed, and the folder and the file are made only when a
// signal comes, so a run that does not crash leaves nothing behind. It writes no user data, so nothing is hidden.
// The signal then ends the process as it would have without the handler: through the action that was there before
// (the default one, with its core dump, or a sanitizer's report).
class FatalSignalLog {
public:
    // From now on a fatal signal on any thread is written to a new file in the folder, which is made with its
    // missing parents when the signal comes; the version is the application's whole version text. The calling
    // thread gets an alternate signal stack unless it has one, so that its stack overflowing is written too.
    // Installing again writes to the new folder. False, and nothing installed, when the folder's nearest existing
    // parent cannot be opened.
    static bool install(const QString& folder, const QString& version);
    // The failure that ends the process has been written already, by the crash log of a failure nothing handled
    // before it aborts: the signal that follows ends the process without a second log.
    static void failureWritten() noexcept;

    // The file name the handler gives a moment's log: CrashLog::fileName's, with "-<number>" before ".log" for a
    // later number ("crash-yyyyMMdd-HHmmss-fff-2.log" for a second failure in the same millisecond).
    static std::string fileName(const timespec& time, int number);
    // The moment's line in the log: UTC to the 100 ns, "yyyy-MM-ddTHH:mm:ss.fffffff+00:00".
    static std::string timeText(const timespec& time);
};

} // namespace Orvo::Infrastructure

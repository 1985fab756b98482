#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/GitOutputStream.h"
#include "Infrastructure/Git/Processes/GitStartInfo.h"

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

class GitTransferProgress;

// One running git child, from start to disposal. Git starts as the leader of a process
// group of its own, so that it and every process it starts can be ended at once; the
// caller's cancellation ends that group. All pipes are served by one poll loop on the
// calling thread, so a run needs no event loop and works on any thread.
//
// The exit drain: once git has exited, reads get a short grace period to collect what is
// still in the pipes; after that they end as if the streams had ended, so a pipe that
// another process still holds open cannot keep a run waiting.
//
// Disposal ends every process still left in the group, reaps git and waits a moment for the
// group to be gone (ProcessGroups::settle).
class GitProcess {
public:
    static constexpr std::chrono::milliseconds defaultExitDrain { 2000 };
    static constexpr qint64 readChunkSize = 16384;
    static constexpr qint64 discardChunkSize = 4096;
    // The exit code reported for a process that was ended.
    static constexpr int terminatedExitCode = 1;

    // Starts the process. Standard input receives the given bytes and is then closed; without
    // input it is closed at once. Fails with OperationCanceledException when the token is
    // already cancelled (nothing is started) and with SystemException when the program
    // cannot be started (nothing is left running). Cancelling the token later ends the group.
    static std::unique_ptr<GitProcess> launch(const GitStartInfo& info, const std::optional<QByteArray>& input,
        const Domain::CancellationToken& token, std::chrono::milliseconds exitDrain = defaultExitDrain);

    GitProcess(const GitProcess&) = delete;
    GitProcess& operator=(const GitProcess&) = delete;
    ~GitProcess();

    // The process id of git, which is also the id of its process group.
    qint64 processId() const { return pid_; }

    // Whether git has been seen to exit.
    bool hasExited();
    // Git's exit code; valid after it has exited. A process that was ended reports 1.
    int exitCode() const;
    // Set when terminate() ended a process that had not yet exited.
    bool wasTerminated() const { return terminated_.load(); }

    // Ends git and every process of its group, unless git is seen to have exited (and waits
    // to be reaped); when that cannot be told, the group is ended anyway. Safe to call from
    // any thread, any number of times.
    void terminate();

    // Blocks until git has exited, writing standard input meanwhile; the token cancels the
    // wait (OperationCanceledException), not the process. Output is not read.
    void waitForExit(const Domain::CancellationToken& token);

    struct CollectOptions {
        // Most bytes accepted from either output stream.
        qint64 hardLimit = 0;
        // Standard output is cut here and git ended.
        std::optional<qint64> truncateAt;
        // Fed with every chunk of standard error.
        GitTransferProgress* progress = nullptr;
        // Called for every chunk read from either stream.
        std::function<void()> onChunk;
        // Listened to by the standard input write.
        Domain::CancellationToken token;
    };

    struct Collected {
        QByteArray standardOutput;
        bool outputTruncated = false;
        QByteArray standardError;
    };

    // Reads both output streams to their ends (or the end of the exit drain), writes standard
    // input and waits for git to exit. Output beyond the hard limit ends git and fails with
    // GitOutputLimitException. Failures come in the order standard output, standard error,
    // standard input, and only once everything has finished.
    Collected collect(const CollectOptions& options);

    // Standard output as a stream that ends shortly after git exits. While it is read,
    // standard error is read into nothing but its first bytes (beyond the limit it ends git and is remembered as
    // a failure for finishStream) and standard input is written. The stream must not outlive
    // the process.
    std::unique_ptr<GitOutputStream> standardOutputUntilExit(qint64 errorLimit, const Domain::CancellationToken& token);

    // After a stream reader finished: waits for git to exit while draining standard error and
    // writing standard input; standard output is no longer read. Fails in this order: with
    // OperationCanceledException when the token was cancelled, with the standard error
    // failure, with the standard input failure.
    void finishStream(const Domain::CancellationToken& token);

    // The first errorHeadSize bytes of standard error that a streamed run read past.
    static constexpr qint64 errorHeadSize = 8192;
    const QByteArray& standardErrorHead() const { return errorHead_; }

private:
    class EndingStream;

    struct Readiness {
        bool output = false;
        bool error = false;
    };

    GitProcess(int pid, int pidfd, int input, int output, int error, int wake, std::chrono::milliseconds exitDrain);

    // Waits once for activity on the watched pipes, meanwhile writing standard input,
    // watching for git's exit and for the end of the exit drain.
    Readiness waitOnce(bool watchOutput, bool watchError, const Domain::CancellationToken& inputToken);
    void checkExit();
    void writeInput();
    void failInput(std::exception_ptr failure);
    // After the exit: a broken standard input fails the run only when git reports success.
    void throwIfInputRefused() const;
    void discardErrorOnce();
    qint64 readStreamChunk(char* buffer, qint64 size, const Domain::CancellationToken& token);
    void wake();
    static void closeDescriptor(int& descriptor);

    const int pid_;
    int pidfd_;
    int input_;
    int output_;
    // Stream reads served straight from the pipe since the last wait.
    int readsWithoutWait_ = 0;
    static constexpr int readsBetweenWaits = 32;
    int error_;
    int wake_;
    const std::chrono::milliseconds exitDrain_;

    std::mutex mutex_;
    bool reaped_ = false;
    std::atomic<bool> terminated_ { false };

    bool exited_ = false;
    bool statusKnown_ = false;
    bool signalled_ = false;
    // The exit status, or the number of the signal that ended git.
    int exitValue_ = 0;
    std::optional<std::chrono::steady_clock::time_point> drainDeadline_;
    bool drained_ = false;

    QByteArray pendingInput_;
    qint64 inputWritten_ = 0;
    std::exception_ptr inputFailure_;
    // Git closed its standard input before all of it was written.
    bool inputRefused_ = false;

    qint64 errorLimit_ = 0;
    qint64 errorDiscarded_ = 0;
    // The first bytes of standard error of a streamed run, so that a failure can say why.
    QByteArray errorHead_;
    std::exception_ptr discardFailure_;
    Domain::CancellationToken streamToken_;

    Domain::CancellationRegistration registration_;
};

} // namespace Orvo::Infrastructure
